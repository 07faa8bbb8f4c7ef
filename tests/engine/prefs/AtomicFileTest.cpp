// Files replaced whole or not at all: new contents are on disk beside the old file until they are committed,
// a failed write leaves the old file and says why, and nothing is left behind either way.

#include "engine/prefs/AtomicFile.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Tests::ReadFile;
using Tests::WriteFile;

namespace {

TEST(AtomicFileTest, NewContentsTakeThePlaceOfTheOldOnlyWhenCommitted) {
    const Tests::TempDirectory directory;
    const fs::path file = directory / "report.json";
    WriteFile(file, "old");
    {
        Engine::PendingFile dropped(file, "never committed");
        ASSERT_EQ(dropped.Error(), "");
        EXPECT_EQ(ReadFile(file), "old");
    }
    EXPECT_EQ(directory.FilesStartingWith("report.json.tmp").size(), 0u) << "a dropped file leaves nothing";

    Engine::PendingFile pending(file, "new");
    ASSERT_EQ(pending.Error(), "");
    EXPECT_EQ(ReadFile(file), "old") << "written beside the file, not over it";
    EXPECT_EQ(pending.Commit(), "");
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(directory.FilesStartingWith("report.json.tmp").size(), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777u, 0600u);

    // A link at the destination is replaced by the file; what it pointed to is left alone.
    const fs::path victim = directory / "victim.txt";
    WriteFile(victim, "someone else's");
    fs::remove(file);
    fs::create_symlink(victim, file);
    EXPECT_EQ(Engine::WriteFileAtomically(file, "newer"), "");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), "newer");
    EXPECT_EQ(ReadFile(victim), "someone else's");
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const Tests::TempDirectory directory;
    const fs::path file = directory / "page.html";
    WriteFile(file, "the old page");
    {
        const Tests::FileSizeLimit fullDisk(16 * 1024);
        Engine::PendingFile pending(file, std::string(64 * 1024, 'x'));
        EXPECT_EQ(pending.Error(), "file too large");
        EXPECT_EQ(pending.Commit(), "file too large") << "a failed file is never committed";
    }
    EXPECT_EQ(ReadFile(file), "the old page");
    EXPECT_EQ(directory.FilesStartingWith("page.html.tmp").size(), 0u) << "the cut temporary file is removed";

    const std::string missing = Engine::WriteFileAtomically(directory / "no" / "page.html", "text");
    EXPECT_EQ(missing, "no such file or directory");
}

} // namespace
