#include "engine/prefs/DataDirectory.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Engine {

std::string ErrorText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string CreateDataDirectory(const std::filesystem::path& directory) {
    std::filesystem::path made;
    for (const auto& part : directory) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        const int error = errno;
        // A part that exists but cannot be made again (a read-only "/", a mount point) is not a failure.
        struct stat status {};
        if (::stat(made.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        return ErrorText(error);
    }
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0)
        return ErrorText(errno);
    if (!S_ISDIR(status.st_mode))
        return ErrorText(ENOTDIR);
    return {};
}

} // namespace Engine
