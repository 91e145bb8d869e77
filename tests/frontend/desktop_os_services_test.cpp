/*
 * Exercises the desktop services that open and share addresses, pick quality presets and queue
 * screenshot requests. For addresses, the fixture replaces the opener with a program from the
 * fixtures folder and passes it a record file through the environment. A test calls the service,
 * waits for the launched process, then compares the recorded text. The preset and screenshot tests
 * launch nothing and read back only what the object holds.
 */
#include "frontend/desktop_os_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "frontend/url_escape.h"

namespace frontend {
namespace {

class DesktopOsServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("dunmarrow-os-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        record = dir / "opened.txt";
        // Must be set before a test opens anything, since a child process gets its environment
        // when it is launched.
        setenv("DUNMARROW_RECORD_FILE", record.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("DUNMARROW_RECORD_FILE");
        std::filesystem::remove_all(dir);
    }
    // Waits first, because the launched process writes the file on its own time. If nothing was
    // launched the file doesn't exist, the stream yields nothing and the result is "".
    std::string Opened() {
        os.Launcher().WaitAll();
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::filesystem::path record;
    DesktopOsServices os{"/tmp", 3, DUNMARROW_SOURCE_DIR "/tests/frontend/fixtures/record-args"};
};

TEST_F(DesktopOsServicesTest, OpensAnAddressAsOneArgumentWithoutAShell) {
    // Shell syntax in an address stays text: nothing is run, nothing is split. Each piece
    // would create its file through a shell however the address were quoted there: bare or in
    // double quotes (where $(...) and backquotes still run), or in single quotes (the ' ends
    // them).
    const std::string touch = "touch${IFS}" + dir.string() + "/";
    const std::string url = "https://example.org/a?x=$(" + touch + "bare)&y=`" + touch +
                            "backquoted`&z=';" + touch + "single;'&v=1;" + touch + "after|cat";
    EXPECT_TRUE(os.OpenURL(url));
    EXPECT_EQ(Opened(), url + "\n");
    // Checked after Opened(), so the launched process has already finished.
    for (const char* file : {"bare", "backquoted", "single", "after"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / file)) << file << " was run by a shell";
    }
}

TEST_F(DesktopOsServicesTest, RefusesAnythingButWebAndMailAddresses) {
    engine::LogCapture log;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x",
                            "https://a b", "ftp://example.org", ""}) {
        EXPECT_FALSE(os.OpenURL(url)) << url;
    }
    EXPECT_EQ(Opened(), "");
    // One warning for each of the six refused addresses, the empty one included.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6);
}

TEST_F(DesktopOsServicesTest, MissingOpenerIsLoggedNotFatal) {
    DesktopOsServices noOpener{"/tmp", 3, "dunmarrow-no-such-opener"};
    engine::LogCapture log;
    // A true result means the address was accepted, not that an opener ran; the failed launch
    // shows only in the log.
    EXPECT_TRUE(noOpener.OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dunmarrow-no-such-opener"));
}

TEST_F(DesktopOsServicesTest, ShareTextOpensAMailWithEscapedSubjectAndBody) {
    // The & in the subject must become %26, or it would start a new mail field.
    os.ShareText("Dunmarrow & friends", "Free Download: https://x.org/?a=1 \nnow");
    EXPECT_EQ(Opened(),
              "mailto:?subject=Dunmarrow%20%26%20friends&body=Free%20Download%3A%20https%3A%2F%2F"
              "x.org%2F%3Fa%3D1%20%0Anow\n");
}

TEST(UrlEscapeTest, EscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(PercentEscape("aZ09-._~"), "aZ09-._~");
    // Escaping works byte by byte, so é, two bytes in UTF-8, becomes %C3%A9.
    EXPECT_EQ(PercentEscape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(PercentEscape(""), "");
}

struct QualityCase {
    int level;
    float scale;
    int samples;
};

class QualityTest : public ::testing::TestWithParam<QualityCase> {};

TEST_P(QualityTest, LevelsPickRenderPresets) {
    DesktopOsServices os{"/tmp"};
    os.SetQualityLevel(GetParam().level);
    EXPECT_EQ(os.GetQualityLevel(), std::clamp(GetParam().level, 0, 5));
    EXPECT_FLOAT_EQ(os.Preset().resolutionScale, GetParam().scale);
    EXPECT_EQ(os.Preset().msaaSamples, GetParam().samples);
}

// Levels outside 0 to 5 take the nearest end: -2 gives the preset of 0, and 9 that of 5.
INSTANTIATE_TEST_SUITE_P(Levels, QualityTest,
                         ::testing::Values(QualityCase{0, 0.75f, 0}, QualityCase{3, 1.0f, 0},
                                           QualityCase{5, 1.0f, 4}, QualityCase{-2, 0.75f, 0},
                                           QualityCase{9, 1.0f, 4}));

TEST(QualityTest, CheapChangesKeepTheCurrentMultisampling) {
    DesktopOsServices os{"/tmp", 5};
    os.SetQualityLevel(0, /*applyExpensiveChanges=*/false);
    EXPECT_FLOAT_EQ(os.Preset().resolutionScale, 0.75f);
    EXPECT_EQ(os.Preset().msaaSamples, 4);
    // The level is already 0 here, yet the call must still apply the multisampling that was held
    // back.
    os.SetQualityLevel(0);
    EXPECT_EQ(os.Preset().msaaSamples, 0);
}

TEST(ScreenshotRequestTest, RelativePathsLandInTheDataFolder) {
    DesktopOsServices os{"/data/dir"};
    os.CaptureScreenshot("shot.png", 2);
    // A supersize of 0 is raised to 1, and an absolute path is kept as it is.
    os.CaptureScreenshot("/abs/other.png", 0);
    const std::vector<ScreenshotRequest> requests = os.TakeScreenshotRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/data/dir/shot.png");
    EXPECT_EQ(requests[0].supersize, 2);
    EXPECT_EQ(requests[1].path, "/abs/other.png");
    EXPECT_EQ(requests[1].supersize, 1);
    // Taking the requests empties the queue, so each is handed out once.
    EXPECT_TRUE(os.TakeScreenshotRequests().empty());
}

}  // namespace
}  // namespace frontend
