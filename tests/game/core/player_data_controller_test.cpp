#include "game/core/player_data_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/nrbf/writer.h"
#include "game/core/player_prefs_manager.h"
#include "temp_dir.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

Bytes Golden(const char* relative) {
    return ReadBytes(std::filesystem::path(DUNMARROW_SOURCE_DIR) / relative);
}

const char* const kAllFalse = "tests/engine/nrbf/golden/player_data_all_false.bin";

PlayerDataController& AddController(engine::World& world,
                                    const char* name = "PlayerDataController") {
    return world.CreateObject(name).AddComponent<PlayerDataController>();
}

class PlayerDataControllerTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path SaveFile() const { return dir / "GameState.Gd"; }
};

TEST_F(PlayerDataControllerTest, FirstStartWritesFiveFalseFlags) {
    testing::CoreWorld world(dir.Path());
    engine::LogCapture log;
    PlayerDataController& controller = AddController(*world);

    EXPECT_EQ(PlayerDataController::instance.Get(), &controller);
    EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
    EXPECT_EQ(ReadBytes(SaveFile()), Golden(kAllFalse));
    EXPECT_FALSE(std::filesystem::exists(dir / "GameState.Gd.tmp"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(log.Contains("Path "));  // the path is logged only when a file is read
    EXPECT_TRUE(controller.GetGameObject().SurvivesSceneLoad());
}

TEST_F(PlayerDataControllerTest, LoadSaveDeafultDataClearsEveryFlagAndSavesAtOnce) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    controller.playerData.claimedFirstDailyReward = true;
    controller.playerData.usedMainMenuBefore = true;
    controller.playerData.clickedCharacterSelection = true;
    controller.playerData.usedWeaponSelectionBefore = true;
    controller.playerData.isFirstTimeOnHorseSelection = true;
    controller.Save();
    ASSERT_NE(ReadBytes(SaveFile()), Golden(kAllFalse));

    controller.LoadSaveDeafultData();
    EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
    EXPECT_EQ(ReadBytes(SaveFile()), Golden(kAllFalse));
}

TEST_F(PlayerDataControllerTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    const Bytes before = ReadBytes(SaveFile());
    std::filesystem::create_directory(dir / "GameState.Gd.tmp");  // the temporary cannot be made

    engine::LogCapture log;
    controller.playerData.usedMainMenuBefore = true;
    controller.Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the save file was not written"));
    EXPECT_EQ(ReadBytes(SaveFile()), before);
}

TEST_F(PlayerDataControllerTest, SavedFlagsReadBackInANewWorld) {
    {
        testing::CoreWorld world(dir.Path());
        PlayerDataController& controller = AddController(*world);
        controller.playerData.claimedFirstDailyReward = true;
        controller.playerData.clickedCharacterSelection = true;
        controller.playerData.isFirstTimeOnHorseSelection = true;
        controller.Save();
    }
    EXPECT_EQ(ReadBytes(SaveFile()), Golden("tests/game/core/golden/player_data_mixed.bin"));

    testing::CoreWorld world(dir.Path());
    engine::LogCapture log;
    PlayerDataController& controller = AddController(*world);
    EXPECT_TRUE(controller.playerData.claimedFirstDailyReward);
    EXPECT_FALSE(controller.playerData.usedMainMenuBefore);
    EXPECT_TRUE(controller.playerData.clickedCharacterSelection);
    EXPECT_FALSE(controller.playerData.usedWeaponSelectionBefore);
    EXPECT_TRUE(controller.playerData.isFirstTimeOnHorseSelection);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Path " + dir.Path().string() + "/GameState.Gd"));
}

TEST_F(PlayerDataControllerTest, SecondControllerLeavesTheFirstRecordInUse) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& first = AddController(*world);
    first.playerData.clickedCharacterSelection = true;  // changed, not saved yet

    PlayerDataController& second = AddController(*world, "Copy");
    world->Step();

    EXPECT_EQ(PlayerDataController::instance.Get(), &first);
    EXPECT_TRUE(first.playerData.clickedCharacterSelection);
    EXPECT_EQ(world->Find("Copy"), nullptr);
    (void)second;
}

TEST_F(PlayerDataControllerTest, WipingPreferencesLeavesTheSaveFile) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    controller.playerData.usedWeaponSelectionBefore = true;
    controller.Save();
    const Bytes saved = ReadBytes(SaveFile());

    PlayerPrefsManager::DeleteAllData();
    world->Step();
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
}

TEST_F(PlayerDataControllerTest, UnreadableFileIsKeptAsideAndReplacedByTheDefault) {
    Bytes wrongKind = Golden(kAllFalse);
    wrongKind[87] = 0x04;  // SystemClassWithMembersAndTypes instead of ClassWithMembersAndTypes
    auto int32Member = PlayerDataSerializeable{}.ToRecord();
    int32Member.members[2].value = std::int32_t{3};
    const Bytes allFalse = Golden(kAllFalse);

    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, ""},
        {"truncated", Bytes(allFalse.begin(), allFalse.begin() + 120), ""},
        {"garbage", Bytes{'n', 'o', 't', ' ', 's', 'a', 'v', 'e', 'd'}, ""},
        {"wrong record kind", wrongKind, ""},
        {"another class", Golden("tests/engine/nrbf/golden/mixed_record.bin"), "RunSummary"},
        {"Int32 member", engine::nrbf::Write(int32Member), "clickedCharacterSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir caseDir;
        WriteBytes(caseDir / "GameState.Gd", c.bytes);
        testing::CoreWorld world(caseDir.Path());
        engine::LogCapture log;
        PlayerDataController& controller = AddController(*world);

        EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
        EXPECT_EQ(ReadBytes(caseDir / "GameState.Gd"), allFalse);
        EXPECT_EQ(ReadBytes(caseDir / "GameState.Gd.corrupt"), c.bytes);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 (caseDir / "GameState.Gd").string() + ": unreadable save file"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason));
    }
}

}  // namespace
}  // namespace game
