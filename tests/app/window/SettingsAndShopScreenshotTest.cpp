// The shipped game's settings panel with its "symbols on balls" toggle, and the shop under the same sky as
// the board, in a window.

#include "content/look/Palette.h"
#include "content/scenes/MainScene.h"
#include "engine/prefs/Preferences.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace WindowTests;

namespace {

class MenuScreenshotTest : public WindowFixture {
protected:
    void SetUp() override { Preferences::OpenInMemory(); }

    /// Plays the title screen and calls `open` on the menu on the third frame.
    bool PlayWithMenu(void (Framework::MenuLayer::*open)()) {
        Content::RegisterMainScene(*app);
        app->LoadScene(Content::MainSceneName);
        auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
        script.onFrame = [this, open](int frame) {
            if (frame == 3)
                (Menu()->*open)();
        };
        return RunLoaded(8, 4, true, 540, 960);
    }
    Framework::MenuLayer* Menu() const {
        return app->ActiveScene()->FindObjectOfType<Framework::MenuLayer>();
    }
};

TEST_F(MenuScreenshotTest, TheSettingsPanelOffersSymbolsOnBalls) {
    SKIP_WITHOUT_WINDOW(PlayWithMenu(&Framework::MenuLayer::OpenSettings));
    const Button* toggle = Menu()->GetWidgets().symbolsToggle.Get();
    ASSERT_TRUE(toggle && toggle->IsActiveAndEnabled());
    EXPECT_EQ(toggle->Label(), "Symbols on balls: Off");
    // Beside its label the toggle shows its colour, below the reduced-motion toggle and above "Done".
    const Vector2 beside = toggle->ScreenCenter() - Vector2(toggle->ScreenHalfSize().x * 0.85f, 0.0f);
    EXPECT_TRUE(Near(PixelAtScreen(beside), ToColour(toggle->GetColor()), 30));
    const Button* motion = Menu()->GetWidgets().motionToggle.Get();
    const Button* done = Menu()->GetWidgets().settingsClose.Get();
    EXPECT_LT(toggle->ScreenCenter().y + toggle->ScreenHalfSize().y,
              motion->ScreenCenter().y - motion->ScreenHalfSize().y);
    EXPECT_GT(toggle->ScreenCenter().y - toggle->ScreenHalfSize().y,
              done->ScreenCenter().y + done->ScreenHalfSize().y);
}

TEST_F(MenuScreenshotTest, TheShopSharesTheBoardsBackground) {
    SKIP_WITHOUT_WINDOW(PlayWithMenu(&Framework::MenuLayer::OpenShop));
    // The top of the screen, between the heading and the corner: the palette's sky, a little darkened by the
    // vignette, as over the board.
    const auto top = PixelAtScreen({135.0f, 955.0f});
    const Colour sky = ToColour(Content::Palette::BackgroundTop);
    EXPECT_TRUE(Near(top, {sky.r * 3 / 4, sky.g * 3 / 4, sky.b * 3 / 4}, 16))
        << int(top.r) << " " << int(top.g) << " " << int(top.b);
}

} // namespace
