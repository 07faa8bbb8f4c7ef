#pragma once
// DemoDataDirectory: where a demo keeps its best score, coins and shop while it plays. A demo is a run of
// the built-in player (--autoplay); without --data-dir it must not write into the player's own profile, so
// it plays on a fresh directory of its own under the temporary directory, removed again when the run ends.
// A fresh directory also makes a demo of one seed play the same games every time.

#include <filesystem>

namespace App {

class DemoDataDirectory {
public:
    /// Creates the directory; Path() is empty when that failed (the reason is written to standard error).
    DemoDataDirectory();
    /// Removes the directory and what the demo wrote into it.
    ~DemoDataDirectory();
    DemoDataDirectory(const DemoDataDirectory&) = delete;
    DemoDataDirectory& operator=(const DemoDataDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace App
