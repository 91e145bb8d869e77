/*
 * Checks the save file of five player flags from start to finish: creating it, reading it back,
 * setting a damaged one aside and reporting a failed write. Adding a PlayerDataController to a
 * world makes it load or create GameState.Gd in that world's data directory at once, so tests put
 * files in place before adding it, or before a second world starts on the same directory. Results
 * are compared byte for byte with golden files, and through the log and the notices meant for the
 * player.
 */
#include "game/core/player_data_controller.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// A file that cannot be opened gives an empty result, so comparisons with a golden file then fail.
Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
    // The stream is a temporary and closes with this statement, so the bytes are on disk before a
    // controller looks for them.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

Bytes Golden(const char* relative) {
    return ReadBytes(std::filesystem::path(DUNMARROW_SOURCE_DIR) / relative);
}

// The file a fresh controller must write, with all five flags false.
const char* const kAllFalse = "tests/engine/nrbf/golden/player_data_all_false.bin";

// The returned controller has already loaded or created its file; no step of the world is needed.
PlayerDataController& AddController(engine::World& world,
                                    const char* name = "PlayerDataController") {
    return world.CreateObject(name).AddComponent<PlayerDataController>();
}

// Holds no world, unlike the other core fixtures, because many tests must prepare the directory
// before a world starts or need two worlds in turn.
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
    // The temporary must be gone after a successful save.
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
    // Proves that the flags reached the disk, so the comparison at the end cannot pass on a file
    // that never changed.
    ASSERT_NE(ReadBytes(SaveFile()), Golden(kAllFalse));

    controller.LoadSaveDeafultData();
    EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
    EXPECT_EQ(ReadBytes(SaveFile()), Golden(kAllFalse));
}

TEST_F(PlayerDataControllerTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    const Bytes before = ReadBytes(SaveFile());
    // A directory in the temporary's place makes opening it for writing fail, even for a user who
    // may write anywhere.
    std::filesystem::create_directory(dir / "GameState.Gd.tmp");  // the temporary cannot be made

    engine::LogCapture log;
    controller.playerData.usedMainMenuBefore = true;
    controller.Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the save file was not written"));
    // The new data goes to the temporary first, so a failure there leaves the real file as it was.
    EXPECT_EQ(ReadBytes(SaveFile()), before);
}

TEST_F(PlayerDataControllerTest, SavedFlagsReadBackInANewWorld) {
    {
        testing::CoreWorld world(dir.Path());
        PlayerDataController& controller = AddController(*world);
        controller.playerData.claimedFirstDailyReward = true;
        controller.playerData.clickedCharacterSelection = true;
        // Every other flag is set, so two neighbouring flags swapped in writing or reading would
        // show.
        controller.playerData.isFirstTimeOnHorseSelection = true;
        controller.Save();
    }
    // The first world is gone by now, so what follows can come from the file alone.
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

// Which copy stays is the typed test's (keep_first_instance_test.cpp); here, what it keeps.
TEST_F(PlayerDataControllerTest, SecondControllerLeavesTheFirstRecordInUse) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& first = AddController(*world);
    first.playerData.clickedCharacterSelection = true;  // changed, not saved yet

    AddController(*world, "Copy");
    // Gives the world a frame to deal with the second copy before the instance is checked.
    world->Step();

    // The flag was never saved, so it can be true only if the first record stayed in memory and
    // was not loaded again.
    EXPECT_TRUE(PlayerDataController::instance->playerData.clickedCharacterSelection);
}

TEST_F(PlayerDataControllerTest, WipingPreferencesLeavesTheSaveFile) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    controller.playerData.usedWeaponSelectionBefore = true;
    controller.Save();
    // Preferences and the save file are separate stores; this copy is taken before the wipe to
    // show that the file is untouched.
    const Bytes saved = ReadBytes(SaveFile());

    PlayerPrefsManager::DeleteAllData();
    world->Step();
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
}

TEST_F(PlayerDataControllerTest, UnreadableFileIsKeptAsideAndReplacedByTheDefault) {
    Bytes wrongKind = Golden(kAllFalse);
    // Changes the record type byte alone, so the rest of the file is still well formed.
    wrongKind[87] = 0x04;  // SystemClassWithMembersAndTypes instead of ClassWithMembersAndTypes
    auto int32Member = PlayerDataSerializeable{}.ToRecord();
    // Member 2 is clickedCharacterSelection, as the expected message says. The file is valid in
    // format but has the wrong type for one flag.
    int32Member.members[2].value = std::int32_t{3};
    const Bytes allFalse = Golden(kAllFalse);

    struct Case {
        const char* what;
        Bytes bytes;
        // Part of the warning that tells this failure from the others, with the byte position
        // where parsing stopped or the member at fault.
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "(byte 0: data ends inside SerializationHeader"},
        {"truncated", Bytes(allFalse.begin(), allFalse.begin() + 120),
         "(byte 116: member count 5 does not fit"},
        {"garbage", Bytes{'n', 'o', 't', ' ', 's', 'a', 'v', 'e', 'd'},
         "(byte 0: expected a SerializationHeader record (type 0), found type 110)"},
        {"wrong record kind", wrongKind,
         "(byte 87: expected a ClassWithMembersAndTypes record (type 5), found type 4)"},
        {"another class", Golden("tests/engine/nrbf/golden/mixed_record.bin"),
         "(the record is of class \"RunSummary\", not \"PlayerDataSerializeable\")"},
        {"Int32 member", engine::nrbf::Write(int32Member),
         "(PlayerDataSerializeable.clickedCharacterSelection is Int32, expected Boolean)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory for each case, so the copies set aside are not numbered after those of
        // earlier cases.
        testing::TempDir caseDir;
        WriteBytes(caseDir / "GameState.Gd", c.bytes);
        testing::CoreWorld world(caseDir.Path());
        engine::LogCapture log;
        PlayerDataController& controller = AddController(*world);

        EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
        EXPECT_EQ(ReadBytes(caseDir / "GameState.Gd"), allFalse);
        // The damaged bytes are kept exactly, while the original name now holds a fresh default
        // file.
        EXPECT_EQ(ReadBytes(caseDir / "GameState.Gd.corrupt"), c.bytes);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 (caseDir / "GameState.Gd").string() + ": unreadable save file"));
        ASSERT_NE(std::string_view(c.reason), "") << "an empty reason matches any message";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason)) << c.reason;
    }
}

// What the player is told, joined: the popup shows all of it.
std::string Notices(engine::World& world) {
    // Taking the notices also empties the queue, so a second call returns just what was added
    // since.
    std::string all;
    for (const std::string& text : world.GetNotices().TakePending()) all += text + "\n";
    return all;
}

struct OddPath {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*make)(const std::filesystem::path& file);
};

// Things at the save path that a plain read would handle badly: a folder has no bytes, /dev/zero
// has no end, a pipe with no writer blocks, and the last is far too large. Resizing extends the
// file to 200 << 20 = 209,715,200 bytes without writing them out.
const OddPath kOddPaths[] = {
    {"folder", [](const auto& f) { std::filesystem::create_directories(f / "inside"); }},
    {"link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    {"pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    {"200 MB of garbage",
     [](const auto& f) {
         std::ofstream{f} << "garbage";
         std::filesystem::resize_file(f, 200 << 20);
     }},
};

TEST_F(PlayerDataControllerTest, APathThatIsNoSaveFileIsSetAsideAndSavingWorksAfterwards) {
    for (const OddPath& c : kOddPaths) {
        SCOPED_TRACE(c.what);
        testing::TempDir caseDir;
        const std::filesystem::path file = caseDir / "GameState.Gd";
        c.make(file);
        // Taken before the controller runs, and without following links, so the symlink counts as
        // a link and not as the device behind it.
        const auto kind = std::filesystem::symlink_status(file).type();
        testing::CoreWorld world(caseDir.Path());
        engine::LogCapture log;
        PlayerDataController& controller = AddController(*world);

        EXPECT_EQ(controller.playerData, PlayerDataSerializeable{});
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        // The same kind under the new name shows that the object itself was moved aside, not read
        // and copied.
        EXPECT_EQ(std::filesystem::symlink_status(caseDir / "GameState.Gd.corrupt").type(), kind);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unreadable save file"));
        const std::string told = Notices(*world);
        EXPECT_NE(told.find("could not be read"), std::string::npos) << told;
        EXPECT_NE(told.find((caseDir / "GameState.Gd.corrupt").string()), std::string::npos)
            << told;

        // Play's first press saves a flag: it must land and read back.
        controller.playerData.usedMainMenuBefore = true;
        controller.Save();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        // A second world on the same directory reads the flag from disk, where the first one has
        // just saved it.
        testing::CoreWorld again(caseDir.Path());
        EXPECT_TRUE(AddController(*again).playerData.usedMainMenuBefore);
    }
}

TEST_F(PlayerDataControllerTest, EveryDamagedCopyIsKeptUnderItsOwnNumber) {
    const Bytes kinds[] = {{'o', 'n', 'e'}, {'t', 'w', 'o'}, {'t', 'h', 'r', 'e', 'e'}};
    for (const Bytes& damaged : kinds) {
        // From the second round on this overwrites the default file that the round before left
        // behind.
        WriteBytes(SaveFile(), damaged);
        testing::CoreWorld world(dir.Path());
        AddController(*world);
    }
    // The first copy has no number and the next ones count from 2, so an earlier copy is not
    // overwritten.
    EXPECT_EQ(ReadBytes(dir / "GameState.Gd.corrupt"), kinds[0]);
    EXPECT_EQ(ReadBytes(dir / "GameState.Gd.corrupt.2"), kinds[1]);
    EXPECT_EQ(ReadBytes(dir / "GameState.Gd.corrupt.3"), kinds[2]);
    EXPECT_EQ(ReadBytes(SaveFile()), Golden(kAllFalse));
}

TEST_F(PlayerDataControllerTest, TheTemporaryOfAnInterruptedSaveIsRemovedAtTheNextStart) {
    WriteBytes(SaveFile(), Golden("tests/game/core/golden/player_data_mixed.bin"));
    // Stands for a save that stopped halfway: the real file is complete, and the temporary holds
    // bytes that are no valid record.
    WriteBytes(dir / "GameState.Gd.tmp", {1, 2, 3});  // the write was cut off before the rename
    testing::CoreWorld world(dir.Path());
    engine::LogCapture log;
    PlayerDataController& controller = AddController(*world);

    EXPECT_FALSE(std::filesystem::exists(dir / "GameState.Gd.tmp"));
    // The flag comes from the real file, so the leftover was deleted and not taken for newer data.
    EXPECT_TRUE(controller.playerData.claimedFirstDailyReward);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "temporary file of an interrupted save"));
    EXPECT_FALSE(world->GetNotices().HasPending()) << "nothing was lost";
}

TEST_F(PlayerDataControllerTest, ASaveThatCannotBeWrittenIsToldToThePlayerOnce) {
    testing::CoreWorld world(dir.Path());
    PlayerDataController& controller = AddController(*world);
    // Made after the controller has started, so its first save succeeds and the two below fail.
    std::filesystem::create_directory(dir / "GameState.Gd.tmp");
    controller.Save();
    controller.Save();
    const std::vector<std::string> told = world->GetNotices().TakePending();
    // Two failed saves, one notice: the player is not told again on each attempt.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(SaveFile().string()), std::string::npos) << told[0];
}

}  // namespace
}  // namespace game
