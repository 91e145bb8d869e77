// Leaderboard and achievement identifiers registered with the game-services console. They are
// deployment settings: nothing in the game reads them yet.
#pragma once

#include <string_view>

namespace game {

struct GameServiceIds {
    static constexpr std::string_view leaderboard_totalkilled = "CgkIq7Dm4nR2EAIQAQ";
    static constexpr std::string_view leaderboard_high_score = "CgkIq7Dm4nR2EAIQAg";
    static constexpr std::string_view achievement_collector = "CgkIq7Dm4nR2EAIQAw";
    static constexpr std::string_view achievement_the_executioner = "CgkIq7Dm4nR2EAIQBA";
    static constexpr std::string_view achievement_login = "CgkIq7Dm4nR2EAIQBQ";
    static constexpr std::string_view achievement_the_hunter = "CgkIq7Dm4nR2EAIQBg";
    static constexpr std::string_view achievement_blood_thrust = "CgkIq7Dm4nR2EAIQBw";
};

}  // namespace game
