#pragma once
// Reading a file named by a user or by a replay, which may be anything: a directory, a device that never ends
// (/dev/zero), a FIFO that blocks until someone writes, something too large to hold. Only a regular file of a
// bounded size is read; everything else is refused without blocking.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Tools::Replay {

struct FileReading {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;   ///< the file's bytes, when Read
    std::string reason; ///< why it could not be opened or read, when Unreadable ("permission denied", …)
};

/// Reads `file` when it is a regular file (a symbolic link to one included) of at most `maxBytes` bytes. The
/// file is opened without blocking and examined once open, so what is read is what was examined.
FileReading ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

} // namespace Tools::Replay
