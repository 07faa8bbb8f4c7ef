#pragma once
// Coroutine: the standard coroutine library. The browser build's libc++ (Debian 12's emscripten) still
// ships it as the Coroutines TS under std::experimental; the compiler speaks C++20 coroutines either way,
// so the TS names are made visible as the standard ones there (the build silences clang's notice that the
// TS goes away in a later LLVM).

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::suspend_always;
using experimental::suspend_never;
} // namespace std
#endif
