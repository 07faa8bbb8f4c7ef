// The shipped main scene in a window: the title screen is up, over the board, ready to play.

#include "content/scenes/MainScene.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace Tests;

TEST_F(WindowFixture, TheGameOpensOnItsTitleScreen) {
    Content::RegisterMainScene(*app);
    app->LoadScene(Content::MainSceneName);
    SKIP_WITHOUT_WINDOW(RunLoaded(4));
    ASSERT_TRUE(result.Ok()) << result.message;

    const auto* menu = app->ActiveScene()->FindObjectOfType<Framework::MenuLayer>();
    ASSERT_NE(menu, nullptr);
    const Button* play = menu->GetWidgets().play.Get();
    ASSERT_TRUE(play && play->IsActiveAndEnabled());
    // Beside its label, the play button shows its own green.
    const Vector2 beside = play->ScreenCenter() - Vector2(play->ScreenHalfSize().x * 0.8f, 0.0f);
    EXPECT_TRUE(Near(PixelAtScreen(beside), ToColour(play->GetColor()), 25));
}

#include "game/board/BallShooter.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

#include <SDL.h>

namespace {

void PushMouse(Uint32 type, Vector2 screen) {
    // Screen points are pixels from the bottom left; SDL's are from the top left of the 480-high window.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(screen.x);
        e.motion.y = 480 - static_cast<int>(screen.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(screen.x);
        e.button.y = 480 - static_cast<int>(screen.y);
    }
    SDL_PushEvent(&e);
}

} // namespace

TEST_F(WindowFixture, AMouseStartsTheGameAndShootsABall) {
    Content::RegisterMainScene(*app);
    int shots = 0;
    app->LoadScene(Content::MainSceneName);
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle([&](MainGame::Balls::Ball&, int) { ++shots; });
    auto* script = &app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
    script->onFrame = [&](int frame) {
        auto* menu = app->ActiveScene()->FindObjectOfType<Framework::MenuLayer>();
        if (frame == 3) {
            const Vector2 play = menu->GetWidgets().play.Get()->ScreenCenter();
            PushMouse(SDL_MOUSEBUTTONDOWN, play);
            PushMouse(SDL_MOUSEBUTTONUP, play);
        } else if (frame == 6) {
            if (auto* shooter = app->ActiveScene()->FindObjectOfType<MainGame::Board::BallShooter>())
                shooter->OnABallWasShot.Add(shotHandle);
        } else if (frame == 60) {
            // Drag back from the middle of the board towards the player, like a slingshot.
            PushMouse(SDL_MOUSEBUTTONDOWN, {width * 0.5f, height * 0.55f});
        } else if (frame > 60 && frame < 70) {
            PushMouse(SDL_MOUSEMOTION,
                      {width * 0.5f, height * (0.55f - 0.03f * static_cast<float>(frame - 60))});
        } else if (frame == 70) {
            PushMouse(SDL_MOUSEBUTTONUP, {width * 0.5f, height * 0.28f});
        }
    };
    SKIP_WITHOUT_WINDOW(RunLoaded(80, -1, /*withScreenshot*/ false));
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Playing)
        << "the play button was clicked";
    EXPECT_EQ(shots, 1) << "the drag fired one ball";
}
