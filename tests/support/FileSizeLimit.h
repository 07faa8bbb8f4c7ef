#pragma once
// A full disk without root: for as long as a FileSizeLimit lives, this process cannot make a regular file
// larger than the limit (RLIMIT_FSIZE); a write beyond it fails with EFBIG ("file too large") instead of
// stopping the process with SIGXFSZ. Pipes, the terminal and files already larger are not affected.

#include <csignal>
#include <sys/resource.h>

namespace Tests {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
    void (*previousHandler)(int) = SIG_DFL;
};

} // namespace Tests
