// The shipped main scene in a window: the title screen is up, over the board, ready to play.

#include "WindowFixture.h"
#include "content/scenes/MainScene.h"
#include "framework/menu/MenuLayer.h"

using namespace Engine;
using namespace WindowTests;

TEST_F(WindowFixture, TheGameOpensOnItsTitleScreen) {
    Content::RegisterMainScene(*app);
    app->LoadScene(Content::MainSceneName);
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.frames = 4;
    options.fixedStep = true;
    options.audio = false;
    options.vsync = false;
    options.screenshot = shot;
    result = RunWindowed(*app, options);
    if (result.status == WindowStatus::NoDisplay)
        GTEST_SKIP() << "no window can be opened here: " << result.message;
    ASSERT_TRUE(result.Ok()) << result.message;
    auto read = PngFile::Read(shot);
    ASSERT_TRUE(read.has_value());
    image = std::move(*read);

    const auto* menu = app->ActiveScene()->FindObjectOfType<Framework::MenuLayer>();
    ASSERT_NE(menu, nullptr);
    const Button* play = menu->GetWidgets().play.Get();
    ASSERT_TRUE(play && play->IsActiveAndEnabled());
    // Beside its label, the play button shows its own green.
    const Vector2 beside = play->ScreenCenter() - Vector2(play->ScreenHalfSize().x * 0.8f, 0.0f);
    EXPECT_TRUE(Near(PixelAtScreen(beside), ToColour(play->GetColor()), 25));
}
