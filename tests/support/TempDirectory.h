/*
 * Ties a directory on disk to an object's lifetime, with helpers that write and read whole files;
 * paths taken from the object are of use only while it lives.
 */
#pragma once
// A fresh directory under the system's temporary directory for one test, removed when the test ends.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Tests {

class TempDirectory {
public:
    TempDirectory() {
        // This is null when no test is running, so the object must be made within one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised tests: Suite/Case/0
        // The process id keeps test processes running at once apart; a second object in the same
        // test gets the same path and empties it.
        path = std::filesystem::temp_directory_path() /
               ("slingmerge-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        // Passing an error code keeps a failed removal from throwing, which in a destructor would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    /// Files of the directory whose name starts with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        // Subdirectories are not entered, and the order of the entries is unspecified.
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }

private:
    std::filesystem::path path;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes as this statement ends, so a read straight after sees the text.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Tests
