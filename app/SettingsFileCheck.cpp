#include "SettingsFileCheck.h"

#include "engine/prefs/DataDirectory.h"
#include "game/settings/GamePlaySettingFile.h"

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
    if (static_cast<std::size_t>(status.st_size) > MainGame::Settings::GamePlaySettingFile::MaxFileBytes)
        return "the settings file " + file.string() + " is too large (the game reads at most " +
               std::to_string(MainGame::Settings::GamePlaySettingFile::MaxFileBytes >> 20) + " MB)";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "cannot read the settings file " + file.string() + ": " + Engine::ErrorText(errno);
    ::close(fd);
    return {};
}

} // namespace App
