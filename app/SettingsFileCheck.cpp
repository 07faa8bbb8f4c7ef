#include "SettingsFileCheck.h"

#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace App {

std::string SettingsFileProblem(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return "no settings file at " + file.string();
        return "cannot read the settings file " + file.string() + ": " + Engine::ErrorText(errno);
    }
    if (!S_ISREG(status.st_mode))
        return "the settings file " + file.string() + " is not a regular file";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "cannot read the settings file " + file.string() + ": " + Engine::ErrorText(errno);
    ::close(fd);
    return {};
}

} // namespace App
