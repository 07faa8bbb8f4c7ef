#pragma once
// ProfileLock: one process at a time plays on a profile (a data directory). Two processes saving the same
// preference file would each write their own coins over the other's, so a run takes an exclusive lock on
// "slingmerge.lock" in the data directory and holds it for as long as the ProfileLock lives (the process's
// life in the executable). The kernel lets go of the lock when the process ends in any way, even SIGKILL, so
// a crashed run never leaves the profile locked.
//
// The lock file holds the process id of its holder, for the message a second process shows.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace Engine {

class ProfileLock {
public:
    enum class Status {
        Locked,     ///< this process holds the profile
        InUse,      ///< another process holds it
        Unlockable, ///< there is no lock file and the directory takes no new file (read-only, full): nothing
                    ///< can be saved there either, so the run goes on without a lock (its saves fail and say
                    ///< so)
        Failed      ///< the lock file cannot be used (no permission to open it, another user's, a symbolic
                    ///< link or a directory in its place, …): the run must not play
    };

    static constexpr const char* FileName = "slingmerge.lock";

    /// Tries to lock the profile in `directory` (which must exist) without waiting.
    static ProfileLock Acquire(const std::filesystem::path& directory);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    /// Lets go of the lock.
    ~ProfileLock();

    Status GetStatus() const { return status; }
    /// For InUse: the holder's process id when it could be read, otherwise 0.
    pid_t Holder() const { return holder; }
    /// One line that says what happened, for InUse, Unlockable and Failed.
    const std::string& Message() const { return message; }

private:
    ProfileLock() = default;

    Status status = Status::Failed;
    int fd = -1;
    pid_t holder = 0;
    std::string message;
};

} // namespace Engine
