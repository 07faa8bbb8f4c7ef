// Damaged preference files: whatever is found in place of the file, the game starts, writes one clear
// line, keeps every value that could be read, keeps the damaged file aside byte for byte and saves a new
// file beside it.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Application;
using Engine::ApplicationSettings;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using Tests::ReadFile;
using Tests::TempDirectory;
using Tests::WriteFile;
namespace fs = std::filesystem;

namespace {

// Puts something unusable where the preference file belongs, starts an Application on that folder,
// then checks the log, the values in memory and the disk after a save. The order matters: the
// damage is written first, LogCapture is created before the Application so that it sees the
// warning from start-up, and the static Preferences calls come while the Application lives. A save
// must leave two things: a new file under the usual name and the old one under the aside prefix.
const char* const fileName = "preferences.json";
// Just the start of the name is fixed here; the tests find the file by this prefix and do not
// depend on what follows it.
const char* const asidePrefix = "preferences.json.damaged-";

// Reads a saved file with the game's own parser and also fails the test if an entry was skipped.
// Parse fills a map with the std::less<> comparator, a different type from the plain maps the
// tests compare with, hence the copy on return.
std::map<std::string, int> SavedValues(const fs::path& file) {
    std::map<std::string, int, std::less<>> values;
    int skipped = 0;
    EXPECT_TRUE(Preferences::Parse(ReadFile(file), values, skipped)) << "the new file reads";
    EXPECT_EQ(skipped, 0);
    return {values.begin(), values.end()};
}

// A depth of 2 gives "[[]]". The brackets balance, so the text is well-formed JSON and its depth
// is the one thing that can be refused.
std::string DeeplyNested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The readable map serves twice: it is what must be in memory after the start, and the base of
// what the next save must write.
struct DamagedFile {
    const char* name;
    std::string text;
    std::map<std::string, int> readable;
    const char* said = "damaged"; // in the warning
};

TEST(PreferenceFileDamageTest, TheGameStartsKeepsWhatCouldBeReadAndSetsTheDamagedFileAside) {
    // Binary, with zero bytes inside: its length comes from the array, not from a count typed by hand.
    static constexpr char zipLike[] = "PK\x03\x04\0\0\xff\xfe garbage";
    // The cuts below count from this text. The first 25 characters end inside the second key, at
    // "TALO, so Classic alone is whole; dropping the last 3 removes the newline, the brace and the
    // final newline, so the text ends in 340 and coins still counts. Changing the text moves both
    // cuts.
    const std::string valid = "{\n  \"Classic\": 1,\n  \"TALOVA_CURRENT_ITEM\": 2,\n  \"coins\": 340\n}\n";
    // Unfit values are dropped, not converted or clamped: 99999999999 is above 2147483647, so best
    // is absent, not set to the limit. The warning names five keys in byte order, capitals first,
    // so of the six wrong types "sound" falls under the "...". The oversized file salvages
    // nothing, not even the coins at its start, since its padding alone is MaxFileBytes long.
    const DamagedFile cases[] = {
        {"empty", "", {}},
        {"only white space", " \n\t\n", {}},
        // What stands whole before the cut is salvaged.
        {"truncated in a key", valid.substr(0, 25), {{"Classic", 1}}},
        {"truncated before the closing brace",
         valid.substr(0, valid.size() - 3),
         {{"Classic", 1}, {"TALOVA_CURRENT_ITEM", 2}, {"coins", 340}}},
        {"not JSON", std::string(zipLike, sizeof zipLike - 1), {}},
        {"JSON but not an object", "[1, 2, 3]", {}},
        {"a bare number", "42", {}},
        {"null", "null", {}},
        {"invalid UTF-8 in a key", "{\"coins\": 3, \"\xff\xfe\": 1}", {{"coins", 3}}},
        {"deeply nested", DeeplyNested(200000), {}, "nested too deeply"},
        {"deeply nested in one entry",
         R"({"coins": 40, "list": )" + DeeplyNested(200000) + "}",
         {{"coins", 40}},
         "nested too deeply"},
        {"larger than the game reads",
         R"({"coins": 40, "best": 3)" + std::string(Engine::PreferenceFile::MaxFileBytes, ' ') + "}",
         {},
         "is too large"},
        {"wrong types, named",
         R"({"coins": 40, "Classic": "1", "best": 2.5, "sound": true, "list": [1], "nested": {"a": 1}, "none": null})",
         {{"coins", 40}},
         R"(6 entries are not integers ("Classic", "best", "list", "nested", "none", ...))"},
        {"integers beyond 32 bits",
         R"({"coins": 40, "best": 99999999999, "debt": -99999999999, "huge": 184467440737095516150})",
         {{"coins", 40}}},
        {"a number too large for any type", R"({"coins": 40, "best": 1e400})", {{"coins", 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the single file expected aside can come from this case
        // alone.
        TempDirectory directory;
        const fs::path file = directory / fileName;
        WriteFile(file, c.text);

        LogCapture log;
        Application app(ApplicationSettings{directory.Path()});
        ASSERT_EQ(log.Lines().size(), 1u) << "exactly one line";
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].message.find(file.string()), std::string::npos) << "the line names the file";
        EXPECT_NE(log.Lines()[0].message.find("damaged"), std::string::npos);
        EXPECT_NE(log.Lines()[0].message.find(c.said), std::string::npos) << log.Lines()[0].message;

        // Compared before SetInt below, so the map holds nothing but what was salvaged.
        EXPECT_EQ((std::map<std::string, int>(Preferences::Values().begin(), Preferences::Values().end())),
                  c.readable)
            << "what could be read, and nothing unreadable invented";

        // In some cases "best" is also an unreadable entry, such as 2.5, so this shows that a
        // dropped key can be set again. After the first cut the new file must hold Classic 1 and
        // best 7.
        Preferences::SetInt("best", 7);
        ASSERT_TRUE(Preferences::Save());
        auto expected = c.readable;
        expected["best"] = 7;
        EXPECT_EQ(SavedValues(file), expected);

        const auto aside = directory.FilesStartingWith(asidePrefix);
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on failure, and
        // some run to hundreds of thousands of bytes.
        EXPECT_TRUE(ReadFile(aside[0]) == c.text) << "kept byte for byte";
    }
}

TEST(PreferenceFileDamageTest, ADirectoryInPlaceOfTheFileIsMovedAsideWithItsContents) {
    TempDirectory directory;
    const fs::path file = directory / fileName;
    // A directory takes the file's own name, so the path exists but cannot be read or replaced as
    // a file.
    fs::create_directories(file);
    WriteFile(file / "inside.txt", "kept");

    LogCapture log;
    Application app(ApplicationSettings{directory.Path()});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].message.find(file.string()), std::string::npos);

    Preferences::SetInt("coins", 5);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(SavedValues(file), (std::map<std::string, int>{{"coins", 5}}));
    const auto aside = directory.FilesStartingWith(asidePrefix);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0] / "inside.txt"), "kept");
}

// The checks of an unreadable file, run in whichever process may not read it. Returns what went wrong,
// empty when all is well.
std::string CheckUnreadableFile(const fs::path& directory) {
    // Problems are returned as text because this may run in a forked child, where a failed EXPECT
    // would be recorded in the child's memory and lost to the parent.
    const fs::path file = directory / fileName;
    // Declared outside the block, so the count also covers lines logged while saving and while the
    // Application is destroyed.
    LogCapture log;
    {
        Application app(ApplicationSettings{directory});
        Preferences::SetInt("coins", 9);
        if (!Preferences::Save())
            return "the new file was not saved";
    }
    if (log.Lines().size() != 1 || log.Lines()[0].level != LogLevel::Warning)
        return "expected one warning, got " + std::to_string(log.Lines().size()) + " lines";
    if (log.Lines()[0].message.find(file.string()) == std::string::npos)
        return "the line does not name the file: " + log.Lines()[0].message;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().starts_with(asidePrefix))
            aside.push_back(entry.path());
    if (aside.size() != 1)
        return "expected one file kept aside, found " + std::to_string(aside.size());
    return {};
}

TEST(PreferenceFileDamageTest, AnUnreadableFileIsSetAsideAndANewOneIsWritten) {
    TempDirectory directory;
    const fs::path file = directory / fileName;
    const std::string text = "{\"coins\": 12}";
    WriteFile(file, text);
    ::chmod(file.c_str(), 0);

    std::string problem;
    if (::geteuid() != 0) {
        problem = CheckUnreadableFile(directory.Path());
    } else {
        // Root reads every file, so the game runs as an ordinary user in a child process.
        constexpr uid_t nobody = 65534;
        // The folder changes owner but the file does not. Reading depends on the file's mode,
        // which is 0, while renaming it and creating a new one depend on the folder, so the child
        // can do both.
        ASSERT_EQ(::chown(directory.Path().c_str(), nobody, nobody), 0);
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            std::string result;
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group.
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                result = "could not drop privileges";
            else if (::access(file.c_str(), R_OK) == 0)
                result = "the file is still readable";
            else
                result = CheckUnreadableFile(directory.Path());
            // An empty result writes no bytes, which the parent reads as success. The _exit that
            // follows skips destructors, so the child's copy of the TempDirectory is not destroyed
            // while the parent still needs the folder.
            [[maybe_unused]] const auto written = ::write(channel[1], result.data(), result.size());
            ::_exit(0);
        }
        ::close(channel[1]);
        char buffer[512];
        ssize_t n;
        // Ends when the child exits, which works because the parent has closed its own writing
        // end. Reading before waitpid keeps a long message from filling the pipe and blocking the
        // child.
        while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
            problem.append(buffer, static_cast<std::size_t>(n));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed would also leave the problem text empty, so its exit status has to
        // be checked as well.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(problem, "");

    const auto aside = directory.FilesStartingWith(asidePrefix);
    // The file kept aside may still have mode 0, so it is made readable before its text is
    // compared.
    ASSERT_EQ(aside.size(), 1u);
    ::chmod(aside[0].c_str(), 0644);
    EXPECT_EQ(ReadFile(aside[0]), text) << "the unreadable file is kept as it was";
    EXPECT_EQ(SavedValues(file), (std::map<std::string, int>{{"coins", 9}}));
}

} // namespace
