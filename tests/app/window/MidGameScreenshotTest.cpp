// A picture of a game in progress, taken as `slingmerge --screenshot F --frames N --autoplay` takes it: the
// demo player presses Play and shoots, and the screenshot must show the board and its balls in their own
// colours, not a blank or black frame.

#include "content/scenes/MainScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"
#include "tests/support/WindowFixture.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/AutoPlayerDriver.h"

#include <cmath>

using namespace Engine;
using namespace Tests;

namespace {

/// Whether a lit pixel has the hue of a saturated colour: their colours, less their grey part, point the same
/// way. Shading changes brightness, not hue.
bool SameHue(const RgbaImage::Pixel& p, Colour c) {
    const auto f = [](int channel) { return static_cast<float>(channel); };
    const float pm = f(p.r + p.g + p.b) / 3.0f, cm = f(c.r + c.g + c.b) / 3.0f;
    const float pr = f(p.r) - pm, pg = f(p.g) - pm, pb = f(p.b) - pm;
    const float cr = f(c.r) - cm, cg = f(c.g) - cm, cb = f(c.b) - cm;
    const float dot = pr * cr + pg * cg + pb * cb;
    const float lengths = std::sqrt((pr * pr + pg * pg + pb * pb) * (cr * cr + cg * cg + cb * cb));
    return lengths > 1e-3f && dot / lengths > 0.85f;
}

bool Saturated(Colour c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
}

} // namespace

TEST_F(WindowFixture, AGameInProgressShowsTheBoardAndItsBallsInTheirColours) {
    Tools::Play::AutoPlayer player(*app, 3);
    player.SetPressesMenuButtons(true);
    Content::RegisterMainScene(*app, {}, [&player](Scene& scene) {
        scene.CreateGameObject("AutoPlayer").AddComponent<Tools::Play::AutoPlayerDriver>().player = &player;
    });
    app->LoadScene(Content::MainSceneName);
    // Eight seconds at the game's 30 frames a second: a few shots in.
    SKIP_WITHOUT_WINDOW(RunLoaded(240));
    ASSERT_TRUE(result.Ok()) << result.message;

    // Not a blank frame: the picture has many different colours.
    int distinct = 0;
    std::vector<bool> seen(1 << 12, false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.At(x, y);
            const int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
            if (!seen[static_cast<std::size_t>(key)]) {
                seen[static_cast<std::size_t>(key)] = true;
                ++distinct;
            }
        }
    EXPECT_GT(distinct, 50);

    // Every saturated ball on the board shows in its colour where the camera sees it.
    int balls = 0, shown = 0;
    for (auto* ball : app->ActiveScene()->FindObjectsOfType<MainGame::Balls::Ball>()) {
        const auto* renderer = ball->GetComponent<MeshRenderer>();
        if (!renderer || !renderer->IsActiveAndEnabled())
            continue;
        const Colour colour = ToColour(renderer->GetMaterial().color);
        if (!Saturated(colour) || ball->GetTransform().LossyScale().x < 0.1f)
            continue;
        ++balls;
        const Vector3 at = ball->GetTransform().Position();
        if (Share(
                at, [&](const RgbaImage::Pixel& p) { return SameHue(p, colour); }, 2) > 0.5f)
            ++shown;
    }
    ASSERT_GE(balls, 5) << "a board of five or more coloured balls";
    // A text or an aiming aid may lie over a ball or two.
    EXPECT_GE(shown, balls * 3 / 4) << shown << " of " << balls << " balls show in their colours";
}
