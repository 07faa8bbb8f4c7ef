// A coin on the shipped board casts its soft shadow: the felt right beside its foot is darker than the felt a
// little further away.

#include "content/coins/CoinTemplate.h"
#include "content/scenes/GameLayers.h"
#include "content/scenes/MainScene.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace WindowTests;

TEST_F(WindowFixture, ACoinCastsAShadowOnTheFelt) {
    Preferences::OpenInMemory();
    const Vector3 spot{1.2f, 0.0f, 1.5f};
    Content::RegisterMainScene(*app);
    app->LoadScene(Content::MainSceneName);
    auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
    script.onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame == 30)
            Instantiate(Content::CoinTemplate::Get(), spot, Math::Identity);
    };
    SKIP_WITHOUT_WINDOW(RunLoaded(40, 4, true, 540, 960));
    ASSERT_NE(Camera::Main()->CullingMask() & Content::GameLayers::Bit(Content::GameLayers::Coin), 0)
        << "the main camera draws the coins";
    const auto brightness = [this](const Vector3& at) {
        const auto p = PixelAt(at);
        return p.r + p.g + p.b;
    };
    // Beside the coin's foot (the face is a disc over the spot, turning) and well away from it.
    const int beside = std::min(brightness(spot + Vector3(0.27f, 0.0f, 0.0f)),
                                brightness(spot + Vector3(-0.27f, 0.0f, 0.0f)));
    const int away = brightness(spot + Vector3(0.9f, 0.0f, 0.0f));
    EXPECT_LT(beside, away - 20) << beside << " beside the coin, " << away << " away from it";
}
