// Anchored widgets keep to the screen's safe area (clear of a phone's notch, rounded corners and home bar),
// sized so the 540 x 960 reference fits it; a screen-filling widget covers the whole screen, insets and all.

#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Engine::Vector2;

class WidgetLayoutTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        App().RegisterScene("Hud", [this](Engine::Scene& scene) {
            // A pause button's place: the top right corner, 52 and 56 reference pixels in.
            corner = &scene.CreateGameObject("Corner").AddComponent<Engine::Image>();
            corner->SetSize({72.0f, 72.0f});
            corner->SetAnchor({1.0f, 1.0f}, {-52.0f, -56.0f});
            // A count at the bottom centre.
            bottom = &scene.CreateGameObject("Bottom").AddComponent<Engine::Image>();
            bottom->SetSize({200.0f, 60.0f});
            bottom->SetAnchor({0.5f, 0.0f}, {0.0f, 40.0f});
            shade = &scene.CreateGameObject("Shade").AddComponent<Engine::Image>();
            shade->SetSize({540.0f, 960.0f});
            shade->SetAnchor({0.5f, 0.5f});
            shade->SetFillsScreen(true);
        });
        App().LoadScene("Hud");
        Frames(1);
    }
    static bool Inside(const Engine::Widget& widget, float left, float bottom, float right, float top) {
        const Vector2 c = widget.ScreenCenter(), h = widget.ScreenHalfSize();
        return c.x - h.x >= left - 0.01f && c.x + h.x <= right + 0.01f && c.y - h.y >= bottom - 0.01f &&
               c.y + h.y <= top + 0.01f;
    }

    Engine::Image* corner = nullptr;
    Engine::Image* bottom = nullptr;
    Engine::Image* shade = nullptr;
};

struct InsetCase {
    const char* name;
    int width, height;
    int left, top, right, bottom; // pixels
};

TEST_F(WidgetLayoutTest, AnchoredWidgetsKeepToTheSafeAreaAndBackdropsFillTheScreen) {
    const InsetCase cases[] = {
        {"desktop window", 540, 960, 0, 0, 0, 0},
        {"phone with a camera island", 780, 1688, 0, 118, 0, 68},
        {"phone with a notch, held by its corners", 1170, 2532, 0, 141, 0, 102},
        {"insets on every side", 1000, 1600, 60, 90, 60, 90},
    };
    for (const InsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetSafeArea(c.left, c.top, c.right, c.bottom);
        Frames(1);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const float safeLeft = static_cast<float>(c.left), safeRight = w - static_cast<float>(c.right);
        const float safeBottom = static_cast<float>(c.bottom), safeTop = h - static_cast<float>(c.top);
        EXPECT_TRUE(Inside(*corner, safeLeft, safeBottom, safeRight, safeTop)) << "the corner widget";
        EXPECT_TRUE(Inside(*bottom, safeLeft, safeBottom, safeRight, safeTop)) << "the bottom widget";
        // The distance from the safe area's corner is the same reference distance, scaled.
        const float scale = Engine::Widget::Scale();
        EXPECT_NEAR(scale, std::min((safeRight - safeLeft) / 540.0f, (safeTop - safeBottom) / 960.0f), 1e-5f);
        EXPECT_NEAR(corner->ScreenCenter().x, safeRight - 52.0f * scale, 0.01f);
        EXPECT_NEAR(corner->ScreenCenter().y, safeTop - 56.0f * scale, 0.01f);
        EXPECT_EQ(shade->ScreenCenter(), Vector2(w * 0.5f, h * 0.5f)) << "the shade is centred on the screen";
        EXPECT_EQ(shade->ScreenHalfSize(), Vector2(w * 0.5f, h * 0.5f)) << "and covers it edge to edge";
        EXPECT_TRUE(shade->Contains({1.0f, 1.0f}) && shade->Contains({w - 1.0f, h - 1.0f}))
            << "a touch under the notch still meets the shade";
    }
}

TEST_F(WidgetLayoutTest, ADesktopWindowLaysOutAsWithoutASafeArea) {
    // 540 x 960 with no insets: the reference layout, pixel for pixel.
    Engine::Screen::SetSize(540, 960);
    Frames(1);
    EXPECT_EQ(Engine::Widget::Scale(), 1.0f);
    EXPECT_EQ(corner->ScreenCenter(), Vector2(540.0f - 52.0f, 960.0f - 56.0f));
    EXPECT_EQ(bottom->ScreenCenter(), Vector2(270.0f, 40.0f));
}

// A layout that found a widget in place reads nothing more until something moves it: whatever moves it
// (a hand, a parent, a copy made elsewhere) puts it back to be laid out in the next frame.
TEST_F(WidgetLayoutTest, AWidgetMovedInAnyWayIsPutBackByTheNextLayout) {
    Engine::Screen::SetSize(540, 960);
    Frames(2);
    const Engine::Vector3 place(270.0f, 40.0f, 0.0f);
    ASSERT_EQ(bottom->GetTransform().Position(), place);
    Engine::Scene& scene = *App().ActiveScene();
    Engine::GameObject& panel = scene.CreateGameObject("Panel");

    struct MoveCase {
        const char* name;
        std::function<void()> move;
    };
    const MoveCase cases[] = {
        {"moved by hand",
         [&] {
             bottom->GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
         }},
        {"its parent moved",
         [&] {
             bottom->GetTransform().SetParent(&panel.GetTransform());
             Frames(1);
             panel.GetTransform().SetPosition({30.0f, -20.0f, 0.0f});
         }},
        {"scaled by its parent",
         [&] {
             panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
         }},
        // The layout that places the parent comes to the child first, and moves it after: the next one
        // must look again.
        {"its parent, a widget laid out after it, placed anew",
         [&] {
             auto& holder = scene.CreateGameObject("Holder").AddComponent<Engine::Image>();
             holder.SetAnchor({0.5f, 0.5f});
             bottom->GetTransform().SetParent(&holder.GetTransform());
             Frames(2);
             holder.SetAnchor({0.25f, 0.75f});
             Frames(1);
         }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        Frames(1);
        EXPECT_EQ(bottom->GetTransform().Position(), place);
    }
    // A copy of a laid-out widget is a widget of its own, laid out where its anchor says.
    Engine::Image& copy = Engine::Instantiate(*bottom, Engine::Vector3(1.0f, 2.0f, 0.0f),
                                              Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(copy.GetTransform().Position(), place);
}

TEST_F(WidgetLayoutTest, ANewAnchorFillOrSafeAreaPlacesAWidgetThatNothingMovedAtTheNextLayout) {
    Engine::Screen::SetSize(540, 960);
    Engine::Screen::SetSafeArea(0, 0, 0, 0);
    Frames(2);
    ASSERT_EQ(bottom->GetTransform().Position(), Engine::Vector3(270.0f, 40.0f, 0.0f));
    struct PlacingCase {
        const char* name;
        std::function<void()> change;
        Engine::Vector3 place;
    };
    const PlacingCase cases[] = {
        {"a new anchor and offset",
         [&] {
             bottom->SetAnchor({0.0f, 0.0f}, {100.0f, 30.0f});
         },
         {100.0f, 30.0f, 0.0f}},
        {"a home bar's inset below (the scale 900 / 960)",
         [] { Engine::Screen::SetSafeArea(0, 0, 0, 60); },
         {93.75f, 88.125f, 0.0f}},
        {"the safe area as it was", [] { Engine::Screen::SetSafeArea(0, 0, 0, 0); }, {100.0f, 30.0f, 0.0f}},
        {"filling the screen", [&] { bottom->SetFillsScreen(true); }, {270.0f, 480.0f, 0.0f}},
        {"no longer filling it", [&] { bottom->SetFillsScreen(false); }, {100.0f, 30.0f, 0.0f}},
    };
    for (const PlacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames(1);
        EXPECT_EQ(bottom->GetTransform().Position(), c.place);
    }
}

} // namespace
