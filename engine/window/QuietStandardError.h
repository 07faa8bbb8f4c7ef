#pragma once
// QuietStandardError: while alive, standard error goes to /dev/null. The libraries under SDL print their own
// complaints when a machine has no display or no sound card, which is normal here (a server, CI); the
// platform reports the reason itself, in one line, from SDL's error text.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

} // namespace Engine
