#pragma once
// ComponentCast<T>(component): dynamic_cast<T*>(component), remembering the answer for each class of
// component. Looking through an object's components for one type or interface (GetComponent, the contact
// rules for every new contact) asks the same few classes again and again, and a dynamic_cast walks the
// class's hierarchy comparing type names: about 300 instructions for a miss, a hundred for a hit. A class
// already seen is answered by one comparison of its type_info's address: no T, or the T at a fixed distance
// from the component (the same for every object of one most-derived class, base subobjects sit where the
// class's layout puts them). The answer for a class never changes, so this gives exactly what dynamic_cast
// gives. Each thread keeps its own list, of at most ClassesKept classes per T; classes past that are cast
// every time. Nothing is allocated.

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Engine {

namespace Detail {

inline constexpr std::size_t ClassesKept = 16;

template <class T> struct CastAnswers {
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0; ///< from the component to its T, in bytes
        bool isT = false;
    };
    std::array<Answer, ClassesKept> answers{};
    std::size_t count = 0;
};

template <class T> inline thread_local CastAnswers<T> castAnswers;

} // namespace Detail

template <class T, class From> T* ComponentCast(From* component) {
    if (!component)
        return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    const std::type_info* type = &typeid(*component);
    Detail::CastAnswers<T>& known = Detail::castAnswers<T>;
    for (std::size_t i = 0; i < known.count; ++i) {
        const auto& answer = known.answers[i];
        if (answer.type == type)
            return answer.isT ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + answer.offset)
                              : nullptr;
    }
    T* match = dynamic_cast<T*>(component);
    if (known.count < known.answers.size()) {
        const std::ptrdiff_t offset =
            match ? reinterpret_cast<const char*>(match) - reinterpret_cast<const char*>(component) : 0;
        known.answers[known.count++] = {type, offset, match != nullptr};
    }
    return match;
}

} // namespace Engine
