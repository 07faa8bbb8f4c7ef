/*
 * Reports a failed assertion and ends the process, flushing first because abort need not write out
 * buffered text.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

} // namespace Engine::Detail
