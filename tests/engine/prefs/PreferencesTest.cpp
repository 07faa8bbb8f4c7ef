// The preference store: values survive a reopen, saves are atomic, damaged files are kept aside with one
// warning and the store carries on with what could be read.

#include "engine/prefs/Preferences.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
namespace fs = std::filesystem;

namespace {

// Drives the static preference store through real files in a temporary directory, then checks what
// can be read back, what lies on disk and what was logged. The first tests call Open and Save
// directly on the fixture's file. The later ones build an Application, run its frames and read the
// file separately to see when a requested save is written. Store and save interval are reached
// through static calls, so they outlast a single test, and tests that change the interval set it
// to 1.0 afterwards.
class PreferencesTest : public Tests::SceneFixture {
protected:
    void SetUp() override { file = directory / "preferences.json"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Open reads it. Binary mode keeps the bytes exact for the later comparison.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Matches by prefix only, so the tests do not depend on how the rest of a copy's name is
    // chosen. The iteration order is unspecified.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().filename().string().starts_with("preferences.json.damaged-"))
                found.push_back(entry.path());
        return found;
    }
    Tests::TempDirectory temp;
    // Initialised from temp, so temp must stay declared above it: members are initialised in
    // declaration order.
    fs::path directory = temp.Path();
    fs::path file;
};

TEST_F(PreferencesTest, SavedValuesSurviveAReopenAndLeaveNoTemporaryFile) {
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("TALOVA_CURRENT_ITEM"));
    EXPECT_EQ(Preferences::GetInt("TALOVA_CURRENT_ITEM", 3), 3);
    Preferences::SetInt("TALOVA_CURRENT_ITEM", 2);
    Preferences::SetInt("Classic", 1);
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    Preferences::SetInt("coins", -2147483647 - 1);
    ASSERT_TRUE(Preferences::Save());

    Preferences::SetInt("unsaved", 9);
    Preferences::Open(file); // drops what was not saved
    EXPECT_EQ(Preferences::GetInt("TALOVA_CURRENT_ITEM"), 2);
    EXPECT_EQ(Preferences::GetInt("Classic"), 1);
    EXPECT_EQ(Preferences::GetInt("coins"), -2147483647 - 1);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    for (const auto& entry : fs::directory_iterator(directory))
        EXPECT_EQ(entry.path().filename(), "preferences.json") << "no temporary file left behind";

    Preferences::DeleteKey("Classic");
    Preferences::Save();
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("Classic"));
}

TEST_F(PreferencesTest, DamagedFilesAreKeptAsideWithOneWarning) {
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, int> readable;
    };
    // In the last case only coins is usable: the others are a string, a number beyond 32 bits and
    // a fraction. Three bad entries must still give a single warning.
    const Case cases[] = {
        {"not json", "{\"coins\": 12", {}},
        {"not an object", "[1, 2, 3]", {}},
        {"empty", "", {}},
        {"wrong types",
         R"({"coins": 40, "Classic": "yes", "big": 99999999999, "half": 1.5})",
         {{"coins", 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one directory, so copies left by the previous case would spoil the count
        // of one below.
        for (const auto& old : DamagedCopies())
            fs::remove(old);
        Write(c.text);
        // Capturing starts just before Open, so the counts cover this case alone.
        LogCapture log;
        Preferences::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (const auto& [key, value] : c.readable)
            EXPECT_EQ(Preferences::GetInt(key), value);
        EXPECT_FALSE(Preferences::HasKey("Classic"));
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u) << "the damaged file is kept beside the new one";
        std::ifstream kept(copies[0], std::ios::binary);
        std::stringstream text;
        text << kept.rdbuf();
        EXPECT_EQ(text.str(), c.text) << "kept byte for byte";

        Preferences::SetInt("after", 1);
        EXPECT_TRUE(Preferences::Save()) << "the game carries on and saves again";
    }
}

TEST_F(PreferencesTest, ADirectoryInPlaceOfTheFileDoesNotStopTheGame) {
    // Puts a directory at the file's own path, so the path exists but cannot be read or replaced
    // like a file.
    fs::create_directories(file);
    LogCapture log;
    Preferences::Open(file);
    Preferences::SetInt("coins", 5);
    Preferences::Save();
    EXPECT_EQ(Preferences::GetInt("coins"), 5) << "values stay in memory";
    // Either level will do, and either Open or Save may be the one that reports the trouble.
    EXPECT_GE(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
}

TEST_F(PreferencesTest, ASecondDamagedFileGetsItsOwnName) {
    Write("garbage");
    {
        LogCapture log;
        Preferences::Open(file);
    }
    // The first copy is still in the directory when this second file is opened, so the two names
    // have to differ.
    Write("more garbage");
    {
        LogCapture log;
        Preferences::Open(file);
    }
    EXPECT_EQ(DamagedCopies().size(), 2u) << "an earlier damaged copy is never overwritten";
}

} // namespace

namespace {

// Reads the file itself rather than asking the store, whose values in memory would hide a write
// that never happened. A missing file gives empty text and ends in -1, as does an absent key, so
// the tests store positive values.
int StoredValue(const fs::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, int, std::less<>> values;
    int skipped = 0;
    if (!Preferences::Parse(text.str(), values, skipped))
        return -1;
    const auto found = values.find(key);
    return found == values.end() ? -1 : found->second;
}

TEST_F(PreferencesTest, RequestedSavesAreWrittenOncePerIntervalAndAtOnceWhenTheGameGoesAway) {
    struct Case {
        const char* name;
        std::function<void(Engine::Application&)> leave;
    };
    const Case cases[] = {
        {"paused", [](Engine::Application& app) { app.NotifyPause(true); }},
        {"focus lost", [](Engine::Application& app) { app.NotifyFocus(false); }},
        {"scene loaded",
         [](Engine::Application& app) {
             // The frame lets the load run its course. A frame alone would not write the value, as
             // the check just before leave shows.
             app.LoadScene("Main");
             app.RunFrame(0.02f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous case's file would still exist and the check that nothing is
        // written inside the call would fail.
        fs::remove(file);
        Engine::Application app({.dataDirectory = directory});
        app.RegisterScene("Main", [](Engine::Scene&) {});
        app.LoadScene("Main");
        Preferences::SetSaveInterval(0.0);
        Preferences::SetInt("coins", 1);
        Preferences::RequestSave();
        EXPECT_FALSE(fs::exists(file)) << "nothing is written inside the call";
        app.RunFrame(0.02f);
        EXPECT_EQ(StoredValue(file, "coins"), 1) << "written at the end of the frame";

        // An hour cannot pass during the test, so only leaving can bring the second value to disk.
        Preferences::SetSaveInterval(3600.0);
        Preferences::SetInt("coins", 2);
        Preferences::RequestSave();
        app.RunFrame(0.02f);
        EXPECT_EQ(StoredValue(file, "coins"), 1) << "a second change within the interval waits";
        c.leave(app);
        EXPECT_EQ(StoredValue(file, "coins"), 2);
        Preferences::SetSaveInterval(1.0);
    }
}

TEST_F(PreferencesTest, ARequestedSaveIsWrittenWhenTheGameEnds) {
    {
        Engine::Application app({.dataDirectory = directory});
        Preferences::SetSaveInterval(3600.0);
        // Saving first puts the request below inside the hour-long interval.
        Preferences::Save();
        Preferences::SetInt("BEST_SCORE", 81);
        // No frame runs before the block closes, so the application's destruction is the last
        // chance to write the value.
        Preferences::RequestSave();
    }
    Preferences::SetSaveInterval(1.0);
    EXPECT_EQ(StoredValue(file, "BEST_SCORE"), 81);
}

TEST_F(PreferencesTest, AStoreKeptInMemoryMeetsARequestAtTheEndOfTheFrameWithoutWaiting) {
    Engine::Application app; // no data directory: nothing is written anywhere
    app.RegisterScene("Main", [](Engine::Scene&) {});
    app.LoadScene("Main");
    Preferences::SetSaveInterval(3600.0);
    // Same order as with a file: a save, then a request within the hour. Here one frame must clear
    // the request, and having no file must not count as failing.
    Preferences::Save();
    Preferences::SetInt("coins", 3);
    Preferences::RequestSave();
    app.RunFrame(0.02f);
    EXPECT_FALSE(Preferences::SaveRequested()) << "no interval to wait for";
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
    EXPECT_FALSE(Preferences::SaveFailing());
    Preferences::SetSaveInterval(1.0);
}

} // namespace
