/*
 * Writes a text to a uniquely named temporary beside its destination, then renames it into place.
 * The constructor does the slow work and leaves either a temporary name or an error behind; which
 * of the two is set decides what Commit() and the destructor do. A non-empty temporary name means
 * the object still owns a file on disk.
 */
#include "engine/prefs/AtomicFile.h"

#include "engine/prefs/DataDirectory.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

// Shared by every file of the process, so two writers of one destination never pick the same name.
std::atomic<unsigned> temporaryCount{0};

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // One write may take only part of the data: after 4096 of 10000 bytes, the next call sends
        // the remaining 5904.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A bare file name has an empty parent path, which open() rejects, so it becomes ".".
std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

PendingFile::PendingFile(std::filesystem::path file, std::string_view text) : destination(std::move(file)) {
    int fd = -1;
    std::filesystem::path name;
    // A name already taken (a run killed before its rename, a file planted there) is skipped, never written.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = destination;
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCount);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another number; other errors end the attempt at once.
        if (fd < 0 && errno != EEXIST) {
            error = ErrorText(errno);
            return;
        }
    }
    if (fd < 0) {
        error = "no free name for a temporary file beside " + destination.string();
        return;
    }
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved here because close() and unlink() may overwrite errno. A failing close() replaces it
    // only when the writing itself succeeded, so the first failure is reported.
    int failure = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(name.c_str());
        error = ErrorText(failure);
        return;
    }
    temporary = std::move(name);
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : destination(std::move(other.destination)), temporary(std::move(other.temporary)),
      error(std::move(other.error)) {
    // A moved-from path has an unspecified value; cleared, it keeps the other destructor from
    // unlinking the file this object now owns.
    other.temporary.clear();
}

PendingFile::~PendingFile() {
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

std::string PendingFile::Commit() {
    if (!error.empty())
        return error;
    if (temporary.empty())
        return "the file was already committed";
    if (std::rename(temporary.c_str(), destination.c_str()) != 0) {
        const int failure = errno;
        ::unlink(temporary.c_str());
        temporary.clear();
        return ErrorText(failure);
    }
    temporary.clear();
    // Make the rename itself durable.
    const int directory = ::open(DirectoryOf(destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return {};
}

std::string WriteFileAtomically(const std::filesystem::path& destination, std::string_view text) {
    PendingFile file(destination, text);
    return file.Commit();
}

} // namespace Engine
