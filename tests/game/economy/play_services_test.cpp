/*
 * Guards seven leaderboard and achievement identifiers against typing slips. Each must be 18
 * letters or digits long and share its first 16 characters with the first one, which leaves the
 * last two to tell them apart.
 */
#include "game/economy/play_services.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "core_world.h"
#include "game/economy/game_service_ids.h"
#include "game/economy/register_economy_types.h"
#include "temp_dir.h"

namespace game {
namespace {

TEST(GameServiceIdsTest, SevenDistinctOpaqueTokensOfOneConsole) {
    const std::string_view ids[] = {
        GameServiceIds::leaderboard_totalkilled,  GameServiceIds::leaderboard_high_score,
        GameServiceIds::achievement_collector,    GameServiceIds::achievement_the_executioner,
        GameServiceIds::achievement_login,        GameServiceIds::achievement_the_hunter,
        GameServiceIds::achievement_blood_thrust,
    };
    std::set<std::string_view> distinct;
    for (std::string_view id : ids) {
        ASSERT_EQ(id.size(), 18u) << id;
        // The cast matters because isalnum is undefined for negative char values.
        for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
        EXPECT_EQ(id.substr(0, 16), ids[0].substr(0, 16)) << id;
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), 7u);
}

}  // namespace
}  // namespace game
