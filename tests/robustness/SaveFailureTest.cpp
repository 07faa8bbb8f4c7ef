// Progress that cannot be saved is never reported as success: a headless run whose saves failed exits
// non-zero with the reason, the log says it once for a run of failures, and in a window a notice tells the
// player once (not at every retry, not again after the scene reloads).

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "framework/menu/SaveFailureNotice.h"
#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using Framework::SaveFailureNotice;
using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

TEST(SaveFailureTest, AHeadlessRunWhoseSavesFailedExitsNonZeroWithTheReason) {
    TempDirectory directory;
    const fs::path data = directory / "data";
    fs::create_directories(data);
    Tests::GiveToOrdinaryUser(data);
    ::chmod(data.c_str(), 0500); // read-only for the player
    const Tests::Finished run = Tests::RunGame(
        {"--headless", "--autoplay", "--games", "2", "--data-dir", data.string()}, directory.Path(), true);
    ::chmod(data.c_str(), 0700);
    EXPECT_NE(run.ExitCode(), 0) << run.err;
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_NE(run.err.find("slingmerge: progress could not be saved to " +
                           (data / "preferences.json").string() + ": permission denied"),
              std::string::npos)
        << run.err;
    int errors = 0;
    for (const auto& line : run.ErrorLines())
        errors += line.find("Couldn't save preferences") != std::string::npos;
    EXPECT_EQ(errors, 1) << "one line for the run of failures, not one per retry:\n" << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << "the games were played";
}

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    SaveFailureNoticeTest() {
        // A regular file where a directory should be: every save fails, even for root.
        Tests::WriteFile(directory / "blocked", "");
        app = std::make_unique<Engine::Application>(
            Engine::ApplicationSettings{directory / "blocked" / "data"});
        app->RegisterScene("Notice", [](Engine::Scene& scene) { SaveFailureNotice::Build(scene); });
        app->LoadScene("Notice");
    }
    ~SaveFailureNoticeTest() override {
        app.reset();
        Preferences::OpenInMemory();
    }
    SaveFailureNotice& Notice() const { return *app->ActiveScene()->FindObjectOfType<SaveFailureNotice>(); }
    void FailASave() {
        Preferences::SetInt("COIN_BALANCE", ++coins);
        EXPECT_FALSE(Preferences::Save());
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            app->RunFrame(1.0f / 60.0f);
    }

    TempDirectory directory;
    std::unique_ptr<Engine::Application> app;
    LogCapture log;
    int coins = 0;
};

TEST_F(SaveFailureNoticeTest, TheNoticeShowsOnceForARunOfFailures) {
    Seconds(1.0);
    EXPECT_FALSE(Notice().Showing()) << "nothing failed yet";
    FailASave();
    Seconds(0.1);
    ASSERT_TRUE(Notice().Showing());
    ASSERT_NE(Notice().Reason(), nullptr);
    EXPECT_EQ(Notice().Reason()->GetText(), "not a directory") << "the reason, as the system gave it";

    for (int retry = 0; retry < 20; ++retry) {
        FailASave();
        Seconds(1.0);
    }
    EXPECT_FALSE(Notice().Showing()) << "it went away after " << SaveFailureNotice::ShowSeconds << " s";
    EXPECT_EQ(log.Count(LogLevel::Error, "Couldn't save preferences"), 1) << "one log line too";

    app->LoadScene("Notice"); // the reload that starts every game
    Seconds(0.1);
    FailASave();
    Seconds(0.5);
    EXPECT_FALSE(Notice().Showing()) << "not again after a reload";
}

TEST_F(SaveFailureNoticeTest, ANewStoreThatFailsShowsItAgain) {
    FailASave();
    Seconds(0.1);
    ASSERT_TRUE(Notice().Showing());
    Seconds(SaveFailureNotice::ShowSeconds + 1.0);
    ASSERT_FALSE(Notice().Showing());
    Preferences::Open(directory / "blocked" / "other" / "preferences.json");
    FailASave();
    Seconds(0.1);
    EXPECT_TRUE(Notice().Showing());
}

} // namespace
