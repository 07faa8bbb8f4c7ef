#pragma once
// ENGINE_ASSERT(condition, message): checks a precondition a header states. In the debug and sanitizer builds
// (ENGINE_ASSERTIONS, set with SLINGMERGE_ASSERTIONS) a false condition writes the condition, the message and
// where it was to stderr and aborts the process; in the release build the condition is not evaluated, so it
// must have no effect the game relies on.

namespace Engine::Detail {
/// Reports a failed assertion and aborts; never returns.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line) noexcept;
} // namespace Engine::Detail

#if defined(ENGINE_ASSERTIONS)
#define ENGINE_ASSERT(condition, message)                                                                    \
    ((condition) ? static_cast<void>(0)                                                                      \
                 : ::Engine::Detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
