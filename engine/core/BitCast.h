#pragma once
// BitCast: the bits of one type read as another of the same size, as std::bit_cast does (the browser
// build's standard library lacks it). For code that compares or stores floats by their exact bits.

#include <cstring>

namespace Engine {

template <class To, class From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

} // namespace Engine
