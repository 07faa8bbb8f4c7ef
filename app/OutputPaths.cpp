/*
 * Finds out whether output can be written by trying it: the file check and the report check both
 * end by making and removing a probe file in the target folder. The third check compares existing
 * outputs with inputs. Each returns a message, or an empty string when it found nothing, and the
 * answer holds for the moment of the call.
 */
#include "OutputPaths.h"

#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace App {

namespace {

/// Empty when `folder` takes a new file: one is made there and removed again, which answers for
/// permissions, a read-only file system and a full inode table alike.
std::string FolderProblem(const std::filesystem::path& folder) {
    // mkstemp replaces the six X in place, so the string must be writable, and afterwards it holds
    // the name that unlink removes.
    std::string pattern = (folder / ".slingmerge-probe-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return Engine::ErrorText(errno);
    ::close(fd);
    ::unlink(pattern.c_str());
    return {};
}

} // namespace

std::string OutputFileProblem(const NamedPath& output) {
    const std::string cannot = "cannot write " + output.flag + " " + output.path.string() + ": ";
    struct stat status {};
    // A failed stat is no problem yet, since the file may still have to be made. stat follows
    // links, so a link to a directory is refused too.
    if (::stat(output.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return cannot + "it is a directory; give a file name";
    // A bare name such as "run.txt" has an empty parent path, which stat could not find; "."
    // stands for the current directory.
    const std::filesystem::path folder =
        output.path.has_parent_path() ? output.path.parent_path() : std::filesystem::path(".");
    if (::stat(folder.c_str(), &status) != 0)
        return cannot + "its folder " + folder.string() + ": " + Engine::ErrorText(errno);
    if (!S_ISDIR(status.st_mode))
        return cannot + folder.string() + " is not a directory";
    if (const std::string problem = FolderProblem(folder); !problem.empty())
        return cannot + problem;
    return {};
}

std::string ReportDirectoryProblem(const std::filesystem::path& directory) {
    const std::string cannot = "cannot write the report to " + directory.string() + ": ";
    std::error_code ec;
    // If exists itself fails it returns false, and create_directories below then meets the problem
    // and reports it.
    if (std::filesystem::exists(directory, ec) && !std::filesystem::is_directory(directory, ec))
        return cannot + "it is not a directory";
    // Makes missing parents as well, and an existing directory is no error.
    std::filesystem::create_directories(directory, ec);
    if (ec)
        return cannot + Engine::ErrorText(ec.value());
    if (const std::string problem = FolderProblem(directory); !problem.empty())
        return cannot + problem;
    return {};
}

std::string OutputOverInputProblem(const std::vector<NamedPath>& outputs,
                                   const std::vector<NamedPath>& inputs) {
    for (const NamedPath& output : outputs) {
        struct stat written {};
        if (output.path.empty() || ::stat(output.path.c_str(), &written) != 0)
            continue; // a file still to be made is no input
        for (const NamedPath& input : inputs) {
            struct stat read {};
            // An input flag that was not given, or a file that is not there, cannot be
            // overwritten.
            if (input.path.empty() || ::stat(input.path.c_str(), &read) != 0)
                continue;
            // Inode numbers are unique only within one device, so both must match.
            if (written.st_dev == read.st_dev && written.st_ino == read.st_ino)
                return output.flag + " " + output.path.string() + " is the " + input.flag + " file " +
                       input.path.string() +
                       ": writing it would replace what the run reads; choose another "
                       "path";
        }
    }
    return {};
}

} // namespace App
