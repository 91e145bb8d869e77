// What a process that dies without closing the store leaves behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

constexpr int kKeysPerFrame = 20;

std::string FrameKey(int k) {
    return "key" + std::to_string(k);
}

// Child side: commits frames 1, 2, 3, ... forever, reporting each finished commit on `out`.
[[noreturn]] void CommitFramesForever(const std::filesystem::path& file, int out) {
    auto store = SqlitePreferenceStore::Open(file, nullptr);
    if (!store) ::_exit(2);
    for (int32_t frame = 1;; ++frame) {
        for (int k = 0; k < kKeysPerFrame; ++k) store->SetInt(FrameKey(k), frame);
        store->SetString("label", "frame " + std::to_string(frame));
        store->Commit();
        if (!store->LastCommitError().empty()) ::_exit(3);
        if (::write(out, &frame, sizeof frame) != sizeof frame) ::_exit(4);
    }
}

struct KillPoint {
    int afterFrames;  // reported frames before the kill is armed
    int delayMicros;  // time the writer keeps running after that
};

void PrintTo(const KillPoint& p, std::ostream* out) {
    *out << p.afterFrames << " frames + " << p.delayMicros << " us";
}

class KilledWriterTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(KilledWriterTest, EveryReportedFrameSurvivesAndNoFrameIsHalfWritten) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        CommitFramesForever(file, fds[1]);
    }
    ::close(fds[1]);

    int32_t lastReported = 0;
    while (lastReported < GetParam().afterFrames) {
        ASSERT_EQ(::read(fds[0], &lastReported, sizeof lastReported),
                  static_cast<ssize_t>(sizeof lastReported))
            << "writer stopped early";
    }
    // Without a pause the writer is often still parked right after its report; letting it run
    // for a while first lands the kill at some arbitrary point of a frame.
    ::usleep(GetParam().delayMicros);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    ::close(fds[0]);

    LogCapture log;
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    const int32_t frame = store->GetInt(FrameKey(0));
    EXPECT_GE(frame, lastReported);
    for (int k = 1; k < kKeysPerFrame; ++k) EXPECT_EQ(store->GetInt(FrameKey(k)), frame) << k;
    EXPECT_EQ(store->GetString("label"), "frame " + std::to_string(frame));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Kill points early in the file's life and after the journal has grown, at several offsets.
INSTANTIATE_TEST_SUITE_P(KillPoints, KilledWriterTest,
                         ::testing::Values(KillPoint{1, 0}, KillPoint{1, 300}, KillPoint{20, 50},
                                           KillPoint{20, 150}, KillPoint{20, 400},
                                           KillPoint{20, 1000}, KillPoint{20, 2500},
                                           KillPoint{500, 0}, KillPoint{500, 700},
                                           KillPoint{500, 1700}));

TEST(PreferenceStoreCrashTest, UncommittedChangesAreLostWhenTheProcessDies) {
    testing::TempDir dir;
    const auto file = dir.File("prefs.sqlite3");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePreferenceStore::Open(file, nullptr);
        if (!store) ::_exit(2);
        store->SetInt("Cash", 100);
        store->Commit();
        store->SetInt("Cash", 40);
        store->SetInt("SwordUnlocked", 1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("Cash"), 100);
    EXPECT_FALSE(store->HasKey("SwordUnlocked"));
}

}  // namespace
}  // namespace engine
