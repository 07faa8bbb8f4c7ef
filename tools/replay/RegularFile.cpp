/*
 * Reads a whole file into memory through one descriptor: it opens the path, examines what was
 * opened, then reads in blocks until the end. Each outcome is reported as a status, with the
 * system's error text where a call failed.
 */
#include "tools/replay/RegularFile.h"

#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tools::Replay {

FileReading ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileReading reading;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // errno is read at once, before another call can change it.
        reading.status = errno == ENOENT ? FileReading::Status::Missing : FileReading::Status::Unreadable;
        reading.reason = Engine::ErrorText(errno);
        return reading;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reading.status = FileReading::Status::Unreadable;
        reading.reason = Engine::ErrorText(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reading.status = FileReading::Status::NotRegular;
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        reading.status = FileReading::Status::TooLarge;
    } else {
        reading.status = FileReading::Status::Read;
        reading.text.reserve(static_cast<std::size_t>(status.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; this is no error, so it is tried
            // again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reading.status = FileReading::Status::Unreadable;
                reading.reason = Engine::ErrorText(errno);
                break;
            }
            // The end is where read returns 0, not where the size examined earlier says, as the
            // file may have changed length since.
            if (n == 0)
                break;
            // A file that grows while it is read is held to the same bound.
            if (reading.text.size() + static_cast<std::size_t>(n) > maxBytes) {
                reading.status = FileReading::Status::TooLarge;
                break;
            }
            reading.text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // A read that broke off leaves part of the file behind; it is dropped so that text is filled
    // only when the status is Read.
    if (reading.status != FileReading::Status::Read)
        reading.text.clear();
    return reading;
}

} // namespace Tools::Replay
