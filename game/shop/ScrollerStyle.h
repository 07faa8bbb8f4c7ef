#pragma once
// ScrollerStyle: how the shop carousel lays out its offers.

namespace MainGame::Shop {

enum class ScrollerStyle : int {
    /// A row along the carousel's local x, seen through an orthographic camera; the centred offer comes
    /// forward.
    Line = 0,
    /// A horizontal ring around the centre, seen through a perspective camera.
    Circle = 1,
};

} // namespace MainGame::Shop
