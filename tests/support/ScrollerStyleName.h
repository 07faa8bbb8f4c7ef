#pragma once
// The shop carousel's layouts by name, in test names (ScrollerStyleName) and failure messages (PrintTo).

#include "game/shop/ScrollerStyle.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace Tests {

inline std::string ScrollerStyleName(const ::testing::TestParamInfo<MainGame::Shop::ScrollerStyle>& info) {
    return info.param == MainGame::Shop::ScrollerStyle::Line ? "Line" : "Circle";
}

} // namespace Tests

namespace MainGame::Shop {
inline void PrintTo(ScrollerStyle style, std::ostream* os) {
    *os << (style == ScrollerStyle::Line ? "Line" : "Circle");
}
} // namespace MainGame::Shop
