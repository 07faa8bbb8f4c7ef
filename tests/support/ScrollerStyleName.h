#pragma once
// The shop carousel's layouts by name, in test names (ScrollerStyleName) and failure messages (PrintTo).

#include "game/shop/ScrollerStyle.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace Tests {

inline std::string
ScrollerStyleName(const ::testing::TestParamInfo<MainGame::Shop::Base::ScrollerStyle>& info) {
    return info.param == MainGame::Shop::Base::ScrollerStyle::Line ? "Line" : "Circle";
}

} // namespace Tests

namespace MainGame::Shop::Base {
inline void PrintTo(ScrollerStyle style, std::ostream* os) {
    *os << (style == ScrollerStyle::Line ? "Line" : "Circle");
}
} // namespace MainGame::Shop::Base
