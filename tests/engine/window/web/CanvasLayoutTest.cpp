// CanvasLayout: the browser's canvas for phone and desktop viewports, the pointer's page coordinates in
// screen pixels, and the safe-area insets that bound the HUD (the anchored widgets' area and scale).

#include "engine/window/web/CanvasLayout.h"

#include "engine/app/Screen.h"
#include "engine/ui/Widget.h"
#include "tests/support/CaseName.h"
#include "tests/support/ProcessState.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using Engine::CanvasLayout;

namespace {

struct Viewport {
    double width, height, pixelRatio; // as the page reports them (CSS pixels)
    bool touchScreen;
};
struct CssInsets {
    double left, top, right, bottom;
};
// The canvas in CSS pixels and its drawing buffer, the insets in buffer pixels, the HUD's reference-to-screen
// scale and whether a phone on its side is asked to turn upright.
struct Expected {
    double width, height;
    int pixelWidth, pixelHeight;
    CanvasLayout::Insets insets;
    float hudScale;
    bool asksUpright;
};
struct Case {
    std::string name;
    Viewport viewport;
    CssInsets safeArea;
    Expected expected;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case cases[] = {
    {"PhonePortraitWithNotch",
     {390, 844, 3, true},
     {0, 47, 0, 34},
     {390, 844, 1170, 2532, {0, 141, 0, 102}, 1170.0f / 540.0f, false}},
    {"PhoneOnItsSide",
     {844, 390, 3, true},
     {47, 0, 47, 21},
     {844, 390, 2532, 1170, {141, 0, 141, 63}, 1107.0f / 960.0f, true}},
    // 412 x 2.625 = 1081.5 and 915 x 2.625 = 2401.875: the buffer rounds to whole pixels.
    {"AndroidFractionalPixelRatio",
     {412, 915, 2.625, true},
     {0, 24, 0, 0},
     {412, 915, 1082, 2402, {0, 63, 0, 0}, 1082.0f / 540.0f, false}},
    // Zoomed pages report fractional viewports; the canvas keeps whole CSS pixels.
    {"FractionalViewport",
     {390.6, 844.9, 2, true},
     {0, 0, 0, 0},
     {390, 844, 780, 1688, {0, 0, 0, 0}, 780.0f / 540.0f, false}},
    {"NegativeInsetCountsAsNone",
     {390, 844, 2, true},
     {-5, 20, 0, -1},
     {390, 844, 780, 1688, {0, 40, 0, 0}, 780.0f / 540.0f, false}},
    {"TabletLandscapeIsTallEnough",
     {1024, 768, 2, true},
     {0, 0, 0, 0},
     {1024, 768, 2048, 1536, {0, 0, 0, 0}, 1536.0f / 960.0f, false}},
    {"PhoneLandscapeAtTheLimit",
     {1138, 640, 2, true},
     {0, 0, 0, 0},
     {1138, 640, 2276, 1280, {0, 0, 0, 0}, 1280.0f / 960.0f, false}},
    {"PhoneLandscapeJustBelowTheLimit",
     {1138, 639.5, 2, true},
     {0, 0, 0, 0},
     {1138, 639, 2276, 1278, {0, 0, 0, 0}, 1278.0f / 960.0f, true}},
    {"DesktopWindowIsNeverAskedToTurn",
     {1920, 600, 1, false},
     {0, 0, 0, 0},
     {1920, 600, 1920, 600, {0, 0, 0, 0}, 600.0f / 960.0f, false}},
    // 649 x 1.5 = 973.5: halves round away from zero.
    {"LaptopAtOneAndAHalf",
     {1280, 649, 1.5, false},
     {0, 0, 0, 0},
     {1280, 649, 1920, 974, {0, 0, 0, 0}, 974.0f / 960.0f, false}},
    {"MissingPixelRatioCountsAsOne",
     {360, 640, 0, true},
     {0, 0, 0, 0},
     {360, 640, 360, 640, {0, 0, 0, 0}, 360.0f / 540.0f, false}},
    {"EmptyViewportKeepsOnePixel",
     {0, 0, 2, false},
     {0, 0, 0, 0},
     {1, 1, 2, 2, {0, 0, 0, 0}, 2.0f / 960.0f, false}},
};

class CanvasLayoutTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { Tests::ResetProcessState(); }
    void TearDown() override { Tests::ResetProcessState(); }
};

TEST_P(CanvasLayoutTest, FitsTheViewportAndKeepsTheHudInsideTheSafeArea) {
    const auto& [name, viewport, safeArea, expected] = GetParam();
    const CanvasLayout layout = CanvasLayout::Fit(viewport.width, viewport.height, viewport.pixelRatio);
    EXPECT_EQ(layout.left, 0.0);
    EXPECT_EQ(layout.top, 0.0);
    EXPECT_EQ(layout.width, expected.width);
    EXPECT_EQ(layout.height, expected.height);
    EXPECT_EQ(layout.pixelWidth, expected.pixelWidth);
    EXPECT_EQ(layout.pixelHeight, expected.pixelHeight);

    const CanvasLayout::Insets insets =
        layout.SafeArea(safeArea.left, safeArea.top, safeArea.right, safeArea.bottom);
    EXPECT_EQ(insets, expected.insets);
    EXPECT_EQ(CanvasLayout::AsksToTurnUpright(viewport.width, viewport.height, viewport.touchScreen),
              expected.asksUpright);

    // The browser run hands both to the screen; the HUD lays itself out from there.
    Engine::Screen::SetSize(layout.pixelWidth, layout.pixelHeight);
    Engine::Screen::SetSafeArea(insets.left, insets.top, insets.right, insets.bottom);
    EXPECT_EQ(Engine::Screen::SafeWidth(),
              expected.pixelWidth - expected.insets.left - expected.insets.right);
    EXPECT_EQ(Engine::Screen::SafeHeight(),
              expected.pixelHeight - expected.insets.top - expected.insets.bottom);
    EXPECT_FLOAT_EQ(Engine::Widget::Scale(), expected.hudScale);
}

TEST_P(CanvasLayoutTest, MapsThePagesCornersOntoTheScreensCorners) {
    const auto& [name, viewport, safeArea, expected] = GetParam();
    const CanvasLayout layout = CanvasLayout::Fit(viewport.width, viewport.height, viewport.pixelRatio);
    const auto w = static_cast<float>(expected.pixelWidth), h = static_cast<float>(expected.pixelHeight);
    // The page's y runs down from the top; the screen's up from the bottom.
    const Engine::Vector2 topLeft = layout.FromClient(0.0, 0.0);
    const Engine::Vector2 bottomRight = layout.FromClient(expected.width, expected.height);
    const Engine::Vector2 centre = layout.FromClient(expected.width / 2.0, expected.height / 2.0);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, h);
    EXPECT_FLOAT_EQ(bottomRight.x, w);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(centre.x, w / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, h / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Viewports, CanvasLayoutTest, testing::ValuesIn(cases), Tests::CaseName());

TEST(CanvasLayoutPlaced, PointsFollowTheCanvasWhereverThePagePutsIt) {
    // A page may place the canvas away from the viewport's corner (a frame around an embedded game).
    CanvasLayout layout = CanvasLayout::Fit(400, 800, 2);
    layout.left = 20;
    layout.top = 50;
    const Engine::Vector2 corner = layout.FromClient(20, 850);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
    const Engine::Vector2 inside = layout.FromClient(120, 250);
    EXPECT_FLOAT_EQ(inside.x, 200.0f);
    EXPECT_FLOAT_EQ(inside.y, 1200.0f);
}

} // namespace
