// The report's two files are replaced together: a write that fails (a full disk) leaves the old pair as it
// was and says why, and links planted in the report's directory are never written through.

#include "tools/report/BalanceReport.h"

#include "content/settings/GamePlayAsset.h"
#include "engine/core/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Tests::ReadFile;
using Tests::WriteFile;

namespace {

bool MakeReport(const fs::path& directory, std::uint64_t seed, std::string& error) {
    Tools::Report::ReportOptions options;
    options.directory = directory;
    options.games = 1;
    options.seed = seed;
    std::ostringstream progress;
    return Tools::Report::MakeBalanceReport(options, progress, error).written;
}

TEST(BalanceReportTest, AFailedWriteLeavesTheOldReportWholeAndSaysWhy) {
    const Tests::TempDirectory directory;
    std::string error;
    ASSERT_TRUE(MakeReport(directory.Path(), 1, error)) << error;
    const std::string oldPage = ReadFile(directory / "report.html");
    const std::string oldJson = ReadFile(directory / "report.json");
    const auto smaller = std::min(oldPage.size(), oldJson.size());
    const auto larger = std::max(oldPage.size(), oldJson.size());
    // Room for neither file, and room for the smaller one only: either way neither is replaced.
    for (const std::size_t room : {smaller / 2, (smaller + larger) / 2}) {
        SCOPED_TRACE("a disk with room for " + std::to_string(room) + " bytes a file");
        bool made = true;
        {
            const Tests::FileSizeLimit fullDisk(room);
            made = MakeReport(directory.Path(), 2, error);
        }
        EXPECT_FALSE(made);
        // The report's files or the replays of its listed games, which are written first.
        EXPECT_NE(error.find("cannot write "), std::string::npos) << error;
        EXPECT_NE(error.find(directory.Path().string()), std::string::npos) << error;
        EXPECT_NE(error.find(": file too large"), std::string::npos) << "the reason: " << error;
        EXPECT_EQ(ReadFile(directory / "report.html"), oldPage);
        EXPECT_EQ(ReadFile(directory / "report.json"), oldJson);
        EXPECT_EQ(directory.FilesStartingWith("report.html.tmp").size() +
                      directory.FilesStartingWith("report.json.tmp").size(),
                  0u);
    }
    ASSERT_TRUE(MakeReport(directory.Path(), 2, error)) << error;
    EXPECT_NE(ReadFile(directory / "report.html"), oldPage) << "with room, the new report is written";
}

TEST(BalanceReportTest, PlantedLinksAreReplacedNotWrittenThrough) {
    const Tests::TempDirectory directory;
    const fs::path victim = directory / "victim.txt";
    for (const std::string planted : {"report.html", "report.json", "report.html.tmp", "report.json.tmp"}) {
        SCOPED_TRACE(planted);
        WriteFile(victim, "not a report");
        fs::remove(directory / planted);
        fs::create_symlink(victim, directory / planted);
        std::string error;
        ASSERT_TRUE(MakeReport(directory.Path(), 1, error)) << error;
        EXPECT_EQ(ReadFile(victim), "not a report");
        for (const char* name : {"report.html", "report.json"}) {
            struct stat status {};
            ASSERT_EQ(::lstat((directory / name).c_str(), &status), 0) << name;
            EXPECT_TRUE(S_ISREG(status.st_mode)) << name;
            EXPECT_EQ(status.st_mode & 07777u, 0600u) << name;
        }
        fs::remove(directory / planted);
    }
}

TEST(BalanceReportTest, WhatEveryGameSaysIsSaidOnceWithHowOften) {
    // Every game reads the settings file and warns of its unknown value: once for the report, on any number
    // of workers, rather than once a game from each.
    const Tests::TempDirectory directory;
    auto settings = nlohmann::json::parse(ReadFile(Content::GamePlayAsset::DefaultPath()));
    settings["ballSetting"]["notASetting"] = 1;
    WriteFile(directory / "settings.json", settings.dump());
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        Tools::Report::ReportOptions options;
        options.directory = directory / ("jobs" + std::to_string(jobs));
        options.games = 3;
        options.settingsFile = directory / "settings.json";
        options.jobs = jobs;
        std::ostringstream progress;
        std::string error;
        const Engine::LogCapture log;
        ASSERT_TRUE(Tools::Report::MakeBalanceReport(options, progress, error).written) << error;
        const auto warnings = log.Count(Engine::LogLevel::Warning, "notASetting: unknown value name");
        EXPECT_EQ(warnings, 1) << "said once";
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "(3 times in 3 of 3 report games)"), 1);
    }
}

} // namespace
