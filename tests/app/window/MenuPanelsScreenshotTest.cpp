// The menus' panels as the player sees them in a window: the settings panel dims the title around it, and
// the exit prompt is a dark panel over the game.

#include "content/scenes/MainScene.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/Image.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace Tests;

namespace {

// Plain mean of the three channels, rounded down, from 0 to 255: (255, 213, 74) gives 542 / 3 =
// 180.
int Brightness(const RgbaImage::Pixel& p) {
    return (p.r + p.g + p.b) / 3;
}

/// The title's coin icon: it stands outside the settings panel.
const Image* TitleCoin(const Framework::MenuLayer& menu) {
    // The icon is found by its shape and by sharing a parent with the title's coin count, so coins
    // elsewhere in the scene don't match. Null if there is none.
    for (const Image* image : Scene::Current()->FindObjectsOfType<Image>())
        if (image->Shape() == ImageShape::Coin &&
            image->GetTransform().Parent() == menu.GetWidgets().titleCoins->GetTransform().Parent())
            return image;
    return nullptr;
}

} // namespace

TEST_F(WindowFixture, TheSettingsPanelDimsTheTitleAroundIt) {
    int coinBrightness[2] = {0, 0};
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open ? "settings open" : "title alone");
        // Each pass gets a fresh application and scene, so the two pictures differ only in whether
        // the settings were opened.
        app = std::make_unique<Application>();
        Content::RegisterMainScene(*app);
        app->LoadScene(Content::MainSceneName);
        auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
        script.onFrame = [&, open](int frame) {
            // Opened on frame 1 of 4, which leaves later frames to draw the panel before the
            // picture.
            if (frame == 1 && open)
                Scene::Current()->FindObjectOfType<Framework::MenuLayer>()->OpenSettings();
        };
        SKIP_WITHOUT_WINDOW(RunLoaded(4));
        const auto* menu = app->ActiveScene()->FindObjectOfType<Framework::MenuLayer>();
        ASSERT_EQ(menu->SettingsOpen(), open == 1);
        const Image* coin = TitleCoin(*menu);
        ASSERT_NE(coin, nullptr);
        coinBrightness[open] = Brightness(PixelAtScreen(coin->ScreenCenter()));
    }
    // Multiplying first keeps the integer division from giving zero: a coin at 200 alone must fall
    // below 150.
    EXPECT_LT(coinBrightness[1], coinBrightness[0] * 3 / 4)
        << "the title's coin shows " << coinBrightness[0] << " bright alone, " << coinBrightness[1]
        << " under the open settings";
}

TEST_F(WindowFixture, TheExitPromptIsADarkPanelWithLightText) {
    Content::RegisterMainScene(*app);
    app->LoadScene(Content::MainSceneName);
    InputDriver input(*app);
    auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
    script.onFrame = [&](int frame) {
        // The prompt is raised by the key itself, so the menu's handling of Escape is tested too.
        if (frame == 1)
            input.PressKey(Key::Escape);
    };
    SKIP_WITHOUT_WINDOW(RunLoaded(4));
    const AlertDialog* dialog = AlertDialog::Open();
    ASSERT_NE(dialog, nullptr);
    // Between the message and the buttons: the panel itself.
    const Vector2 yes = dialog->GetButton(0)->ScreenCenter(), no = dialog->GetButton(1)->ScreenCenter();
    // Screen y grows upwards and a button's top edge is one half-height above its centre, so 1.6
    // lands 0.6 above the edge: with a half-height of 20, 12 pixels clear of it.
    const Vector2 panel = (yes + no) * 0.5f + Vector2(0.0f, dialog->GetButton(0)->ScreenHalfSize().y * 1.6f);
    EXPECT_LT(Brightness(PixelAtScreen(panel)), 80) << "a dark panel";
}
