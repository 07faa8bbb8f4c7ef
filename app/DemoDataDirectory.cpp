#include "DemoDataDirectory.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdlib.h>
#include <string>

namespace App {

DemoDataDirectory::DemoDataDirectory() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // mkdtemp makes a directory no other process can have taken, readable by this user only.
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : base) / "slingmerge-demo-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path = pattern;
    else
        std::cerr << "slingmerge: cannot make a data directory for the demo: " << std::strerror(errno)
                  << "\n";
}

DemoDataDirectory::~DemoDataDirectory() {
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace App
