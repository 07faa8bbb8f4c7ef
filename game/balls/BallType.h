#pragma once
// BallType: the colour of a ball. Grey is the destroyer ball: it kills whatever ball it touches, and itself.

#include <cstdint>
#include <string_view>

namespace MainGame::Balls {

enum class BallType : std::int32_t {
    None = 0,
    Red = 1,
    Purple = 2,
    Yellow = 3,
    Green = 4,
    Blue = 5,
    Grey = 6,
};

/// The enumerator's name ("Red", …); "None" for None and for values outside the enumeration.
std::string_view BallTypeName(BallType type);

} // namespace MainGame::Balls
