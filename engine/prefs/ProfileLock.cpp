#include "engine/prefs/ProfileLock.h"

#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Engine {

namespace {

pid_t ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    long long pid = 0;
    if (n <= 0 || std::from_chars(text, text + n, pid).ec != std::errc() || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a note for the message of a second process: a failure to write it changes nothing.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

} // namespace

ProfileLock ProfileLock::Acquire(const std::filesystem::path& directory) {
    ProfileLock lock;
    const std::filesystem::path lockFile = directory / FileName;
    bool writable = true;
    lock.fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    int error = errno;
    // Whether the failure is the directory's (it takes no new file) rather than the lock file's own.
    bool noNewFile = false;
    if (lock.fd < 0 &&
        (error == EACCES || error == EROFS || error == EPERM || error == ENOSPC || error == EDQUOT)) {
        // A lock file left by an earlier run can still be locked in a directory that became read-only.
        lock.fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        writable = false;
        if (lock.fd < 0) {
            noNewFile = errno == ENOENT;
            if (!noNewFile)
                error = errno;
        }
    }
    if (lock.fd < 0) {
        if (noNewFile) {
            lock.status = Status::Unlockable;
            lock.message = "the profile in " + directory.string() + " cannot be locked (" + ErrorText(error) +
                           "); playing without a lock";
        } else {
            // A lock file that is there but cannot be opened (no permission, another user's) would let every
            // run play unlocked on the same profile: refused like a held lock.
            lock.status = Status::Failed;
            lock.message = "the profile in " + directory.string() +
                           " cannot be locked: " + lockFile.string() + ": " +
                           (error == ELOOP ? std::string("it is a symbolic link") : ErrorText(error));
        }
        return lock;
    }
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if (error == EWOULDBLOCK) {
            lock.status = Status::InUse;
            lock.holder = ReadHolder(lock.fd);
            lock.message = "the profile in " + directory.string() + " is in use by another slingmerge" +
                           (lock.holder > 0 ? " (process " + std::to_string(lock.holder) + ")" : "") +
                           "; wait for it to end or give this run another --data-dir";
        } else {
            lock.status = Status::Failed;
            lock.message = "the profile in " + directory.string() + " cannot be locked: " + ErrorText(error);
        }
        ::close(lock.fd);
        lock.fd = -1;
        return lock;
    }
    lock.status = Status::Locked;
    if (writable)
        WriteHolder(lock.fd);
    return lock;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : status(other.status), fd(std::exchange(other.fd, -1)), holder(other.holder),
      message(std::move(other.message)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        status = other.status;
        fd = std::exchange(other.fd, -1);
        holder = other.holder;
        message = std::move(other.message);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    // Closing the only descriptor of the open file releases the flock.
    if (fd >= 0)
        ::close(fd);
}

} // namespace Engine
