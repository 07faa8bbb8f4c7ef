// Pictures of the shipped game as a player sees it: a ball one merge from exploding glows beside a new one
// and shows its full row of pips; with "symbols on balls" every colour wears its own symbol; with a limit too
// high for pips the score is written; a grey destroyer waiting in the ammunition box stands out from the
// box. The board's own random balls are put away so that the picture shows only the balls under test.

#include "content/balls/BallTemplates.h"
#include "content/scenes/MainScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/Ball.h"
#include "game/balls/BallFace.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/settings/MainSceneInstaller.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WindowFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace Engine;
using namespace WindowTests;
using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

namespace {

struct Placed {
    BallType type;
    Vector3 at;
    int score;
};

class BallFaceScreenshotTest : public WindowFixture {
protected:
    static constexpr int shotWidth = 540, shotHeight = 960;

    void SetUp() override { Preferences::OpenInMemory(); }
    void TearDown() override { Framework::MenuSettings::SetSymbolsOnBalls(false); }

    /// Starts a game, replaces the board's balls with `balls` and takes the picture a second later.
    bool PlayWith(const std::vector<Placed>& balls, const std::filesystem::path& settingsFile = {}) {
        Content::RegisterMainScene(*app, settingsFile);
        app->LoadScene(Content::MainSceneName);
        auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
        script.onFrame = [this, balls](int frame) {
            Scene& scene = *app->ActiveScene();
            if (frame == 2)
                MainGame::Flow::GameManager::Instance()->StartGame();
            if (frame != 30)
                return;
            for (const auto& ball : scene.FindObjectOfType<MainGame::Board::BallsSpawner>()->SpawnedBalls())
                if (ball)
                    ball->GetGameObject().SetActive(false);
            const auto& setting = scene.FindObjectOfType<MainGame::Settings::MainSceneInstaller>()
                                      ->GamePlaySetting()
                                      .BallSetting();
            Transform& holder = scene.Find("BallsHolder")->GetTransform();
            for (const Placed& p : balls) {
                const Ball* original = Content::BallTemplates::Get().DefaultSet().GetBall(p.type);
                Ball& ball = Instantiate(*original, p.at, Math::Identity, &holder);
                ball.SetCommonSetting(&setting);
                ball.SetCurrentScore(p.score);
                placed.push_back(&ball);
            }
        };
        return RunLoaded(60, /*msaaSamples*/ 4, true, shotWidth, shotHeight);
    }

    static bool White(const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    static bool Orange(const RgbaImage::Pixel& p) { return p.r > 170 && p.r > p.b + 70 && p.g > 50; }

    /// The share of `test` pixels on the board just around a ball.
    float AroundShare(const Ball& ball, bool (*test)(const RgbaImage::Pixel&)) const {
        const Vector3 c = ball.GetTransform().Position();
        const float r = ball.GetTransform().LossyScale().x * 1.45f;
        float share = 0.0f;
        for (const Vector3 d : {Vector3(r, 0, 0), Vector3(-r, 0, 0), Vector3(0, 0, -r)})
            share += Share(Vector3(c.x, 0.0f, c.z) + d, test, 2) / 3.0f;
        return share;
    }

    std::vector<Ball*> placed;
};

TEST_F(BallFaceScreenshotTest, ABallOneMergeFromExplodingGlowsBesideANewOne) {
    // The default limit is 5: a score of 4 explodes on any fusion.
    SKIP_WITHOUT_WINDOW(PlayWith({{BallType::Blue, {-0.8f, 0.25f, -2.0f}, 1},
                                  {BallType::Blue, {0.8f, 0.25f, -2.0f}, 4},
                                  {BallType::Red, {-1.4f, 0.25f, 0.5f}, 2},
                                  {BallType::Yellow, {1.4f, 0.25f, 0.5f}, 3}}));
    ASSERT_EQ(placed.size(), 4u);
    const Ball& fresh = *placed[0];
    const Ball& warning = *placed[1];
    EXPECT_GT(AroundShare(warning, Orange), 0.5f) << "the ball one merge from the limit glows";
    EXPECT_LT(AroundShare(fresh, Orange), 0.05f) << "a new ball does not";
    // Four filled pips show more white than one filled and three hollow.
    const auto face = [this](const Ball& ball) { return Share(ball.GetTransform().Position(), White, 12); };
    EXPECT_GT(face(warning), face(fresh) * 1.5f);
    EXPECT_GT(face(fresh), 0.02f) << "a new ball shows its one pip";
    // Without symbols the middle of a face shows the ball's own colour.
    EXPECT_TRUE(Blueish(PixelAt(fresh.GetTransform().Position())));
}

TEST_F(BallFaceScreenshotTest, WithSymbolsOnEveryColourWearsItsSymbol) {
    Framework::MenuSettings::SetSymbolsOnBalls(true);
    std::vector<Placed> balls;
    const BallType types[] = {BallType::Red,   BallType::Purple, BallType::Yellow,
                              BallType::Green, BallType::Blue,   BallType::Grey};
    for (int i = 0; i < 6; ++i)
        balls.push_back(
            {types[i], {-1.9f + 0.76f * static_cast<float>(i), 0.25f, i % 2 ? -1.2f : -2.2f}, 1 + i % 4});
    SKIP_WITHOUT_WINDOW(PlayWith(balls));
    ASSERT_EQ(placed.size(), 6u);
    for (const Ball* ball : placed) {
        const auto& badge = ball->Renderer()->Badge();
        EXPECT_EQ(badge.symbol, MainGame::Balls::BallFace::SymbolOf(ball->Type()));
        // The middle of the face is the symbol, drawn in the badge's colour, not the ball's.
        const Colour mark = ToColour(badge.symbolColor);
        const auto* renderer = ball->Renderer();
        const Colour own = ToColour(renderer->GetMaterial().color);
        const auto middle = PixelAt(ball->GetTransform().Position());
        EXPECT_TRUE(Near(middle, mark, 60)) << MainGame::Balls::BallTypeName(ball->Type());
        EXPECT_FALSE(Near(middle, own, 30)) << MainGame::Balls::BallTypeName(ball->Type());
    }
}

TEST_F(BallFaceScreenshotTest, ASettingsFileWithAHighLimitWritesTheScore) {
    // Nineteen pips would not fit on a ball: the score is written, and 19 is one merge from 20.
    const Tests::TempDirectory directory;
    const auto file = directory / "limit.json";
    std::ofstream(file) << R"({"ballSetting": {"explosiveLimit": 20}})";
    const bool played = PlayWith(
        {{BallType::Blue, {-0.8f, 0.25f, -2.0f}, 12}, {BallType::Blue, {0.8f, 0.25f, -2.0f}, 19}}, file);
    SKIP_WITHOUT_WINDOW(played);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->Renderer()->Badge().number, 12);
    EXPECT_EQ(placed[0]->Renderer()->Badge().pipsTotal, 0);
    EXPECT_GT(AroundShare(*placed[1], Orange), 0.5f) << "19 of 20 glows";
    EXPECT_LT(AroundShare(*placed[0], Orange), 0.05f) << "12 of 20 does not";
    for (const Ball* ball : placed)
        EXPECT_GT(Share(ball->GetTransform().Position(), White, 8), 0.1f) << "the digits show in white";
}

TEST_F(BallFaceScreenshotTest, AGreyBallInTheAmmunitionBoxStandsOutFromTheBox) {
    Content::RegisterMainScene(*app);
    app->LoadScene(Content::MainSceneName);
    Ball* grey = nullptr;
    Vector3 box{0.0f};
    auto& script = app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
    script.onFrame = [&](int frame) {
        Scene& scene = *app->ActiveScene();
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame != 30)
            return;
        // The box's own ball gives its place to a grey one, held still there as the box holds its ball.
        Ball* waiting = scene.FindObjectOfType<MainGame::Board::BallShooter>()->NextBall();
        ASSERT_NE(waiting, nullptr);
        box = waiting->GetTransform().Position();
        const Vector3 scale = waiting->GetTransform().LocalScale();
        waiting->GetGameObject().SetActive(false);
        const Ball* original = Content::BallTemplates::Get().DefaultSet().GetBall(BallType::Grey);
        grey = &Instantiate(*original, box, Math::Identity, waiting->GetTransform().Parent());
        grey->GetTransform().SetLocalScale(scale);
        grey->RigidBody()->SetIsKinematic(true);
    };
    SKIP_WITHOUT_WINDOW(RunLoaded(40, /*msaaSamples*/ 4, true, shotWidth, shotHeight));
    ASSERT_NE(grey, nullptr);
    const auto luminance = [](const RgbaImage::Pixel& p) {
        return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
    };
    const auto average = [&](const Vector3& at, int radius) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(at);
        float sum = 0.0f;
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx, ++count)
                sum += luminance(PixelAtScreen({s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)}));
        return sum / static_cast<float>(count);
    };
    // Its body left and right of the cross, against the box beside it (the box is 0.6 wide).
    const float r = grey->GetTransform().LossyScale().x * 0.5f;
    const float body =
        (average(box + Vector3(-r * 0.6f, 0, 0), 1) + average(box + Vector3(r * 0.6f, 0, 0), 1)) / 2;
    const float around =
        (average(box + Vector3(-0.27f, 0, -0.27f), 1) + average(box + Vector3(0.27f, 0, -0.27f), 1)) / 2;
    EXPECT_GT(std::abs(around - body), 45.0f) << "body " << body << ", box " << around;
}

} // namespace
