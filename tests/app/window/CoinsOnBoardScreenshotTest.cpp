// Coins as the player sees them: a game played in a window with a settings file where every shot places a
// coin; the screenshot must show the coins' gold where they stand on the board.

#include "content/scenes/MainScene.h"
#include "content/settings/GamePlayAsset.h"
#include "engine/render/MeshRenderer.h"
#include "game/coins/Coin.h"
#include "tests/support/WindowFixture.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/AutoPlayerDriver.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace Engine;
using namespace WindowTests;

namespace {

/// The coin's gold, lit or in shade: red and green well ahead of blue, red ahead of green.
bool Gold(const RgbaImage::Pixel& p) {
    return p.r > 120 && p.r >= p.g && p.g > 80 && p.r - p.b > 90 && p.g - p.b > 60;
}

/// The shipped settings with every shot placing a coin, written next to the screenshot.
std::filesystem::path CoinEveryShotSettings(const std::filesystem::path& beside) {
    std::ifstream shipped(Content::GamePlayAsset::DefaultPath());
    std::stringstream text;
    text << shipped.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str());
    settings["coinSpawnerSetting"]["spawnRate"] = 1;
    const std::filesystem::path file = beside.string() + ".json";
    std::ofstream(file) << settings.dump(2);
    return file;
}

} // namespace

TEST_F(WindowFixture, CoinsPlacedAfterShotsShowInGoldOnTheBoard) {
    const std::filesystem::path settings = CoinEveryShotSettings(shot);
    Tools::Play::AutoPlayer player(*app, 5);
    player.SetPressesMenuButtons(true);
    Content::RegisterMainScene(*app, settings, [&player](Scene& scene) {
        scene.CreateGameObject("AutoPlayer").AddComponent<Tools::Play::AutoPlayerDriver>().player = &player;
    });
    app->LoadScene(Content::MainSceneName);
    // Eight seconds at the game's 30 frames a second: a few shots, each leaving a coin.
    const bool ran = RunLoaded(240);
    std::error_code ignored;
    std::filesystem::remove(settings, ignored);
    SKIP_WITHOUT_WINDOW(ran);
    ASSERT_TRUE(result.Ok()) << result.message;

    int coins = 0, shown = 0;
    for (auto* coin : app->ActiveScene()->FindObjectsOfType<MainGame::Coins::Coin>()) {
        if (coin->Collected())
            continue;
        ++coins;
        const Transform* face =
            coin->GetTransform().ChildCount() ? &coin->GetTransform().GetChild(0) : nullptr;
        const Vector3 at = face ? face->Position() : coin->GetTransform().Position();
        if (Share(at, Gold, 4) > 0.1f)
            ++shown;
    }
    ASSERT_GE(coins, 1) << "coins stand on the board";
    EXPECT_GE(shown, (coins + 1) / 2) << shown << " of " << coins << " coins show in gold";
}
