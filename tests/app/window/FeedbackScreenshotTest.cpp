// Pictures of the moments a player should read at a glance, taken in a real window: an explosion in
// progress, the ball counter after a coin, the aim with its path at full power, the first game's hint, the
// out-of-balls countdown and the game-over panel after the board-clear count. Each test drives the real main
// scene through the game's own calls and checks, on the picture, that what should show does show.
// SLINGMERGE_KEEP_SHOTS keeps the PNGs.

#include "content/board/BoardBuilder.h"
#include "content/coins/CoinTemplate.h"
#include "content/scenes/MainScene.h"
#include "engine/input/InputDriver.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/menu/MenuLayer.h"
#include "game/balls/BallMovement.h"
#include "game/board/AimPath.h"
#include "game/board/BallsSpawner.h"
#include "game/board/TouchCircle.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinMovement.h"
#include "game/feedback/AddedMoreBallsDisplay.h"
#include "game/feedback/BallLeaveEffects.h"
#include "game/feedback/BoardClearTally.h"
#include "game/feedback/FirstShotHint.h"
#include "game/feedback/OutOfBallsNotice.h"
#include "game/feedback/RemainedBallsDisplay.h"
#include "game/input/PlayerInputHandler.h"
#include "game/shop/BallSetScroller.h"
#include "game/shop/ShopItemStatus.h"
#include "tests/support/MainSceneFixture.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace Tests;
using MainGame::Board::BallShooter;

namespace {

class FeedbackScreenshots : public WindowFixture {
protected:
    /// Registers the main scene with the shipped settings and `overrides`, and loads it with the first
    /// game's hint already seen unless `freshPlayer`.
    void LoadMain(const std::string& overrides = "{}", bool freshPlayer = false) {
        settings = Tests::Settings(overrides);
        app->RegisterScene(Content::MainSceneName,
                           [this](Scene& scene) { Content::BuildMainScene(scene, settings); });
        if (freshPlayer)
            Preferences::DeleteKey(MainGame::Feedback::FirstShotHint::SeenKey);
        else
            Preferences::SetInt(MainGame::Feedback::FirstShotHint::SeenKey, 1);
        app->LoadScene(Content::MainSceneName);
        script = &app->ActiveScene()->CreateGameObject("Script").AddComponent<FrameScript>();
    }
    // Pictures at two thirds of the phone's reference size: big enough to read, quick on software GL.
    static constexpr int shotWidth = 360, shotHeight = 640;

    bool RunShot(int frames) { return RunLoaded(frames, /*msaaSamples*/ 4, true, shotWidth, shotHeight); }
    template <class T> static T* Find() { return Scene::Current()->FindObjectOfType<T>(); }
    static BallShooter& Shooter() { return *Find<BallShooter>(); }
    static MainGame::Input::PlayerInputHandler& Input() {
        return *Find<MainGame::Input::PlayerInputHandler>();
    }
    /// Fires the barrel ball straight up the field when the gun is ready; false otherwise.
    static bool ShootIfReady() {
        BallShooter& shooter = Shooter();
        if (!shooter.IsShootable() || !shooter.CurrentBall())
            return false;
        const Vector3 start{0.3f, 0.0f, -6.0f};
        Input().OnStartDragging.Raise(start);
        Input().OnEndDragging.Raise(start, start - Vector3(0.0f, 0.0f, 2.0f));
        return true;
    }
    /// The share of the picture's pixels that `test` accepts in a screen rectangle (pixels, bottom left).
    template <class Test> float ShareIn(Vector2 from, Vector2 to, Test test) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x, ++total)
                hits += test(PixelAtScreen({static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
    static bool Bright(const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    static bool Golden(const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 140; }

    std::shared_ptr<MainGame::Settings::GamePlaySetting> settings;
    FrameScript* script = nullptr;
};

TEST_F(FeedbackScreenshots, AnExplosionBurstsInGoldAndWhiteWithARingAndTheRefillFlying) {
    LoadMain();
    Vector3 at{0.0f};
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame == 30) {
            // The ball nearest the middle of the field reaches the limit.
            MainGame::Balls::Ball* chosen = nullptr;
            for (const auto& entry : Find<MainGame::Board::BallsSpawner>()->SpawnedBalls())
                if (auto* ball = entry.Get();
                    ball && (!chosen || Math::Magnitude(ball->GetTransform().Position()) <
                                            Math::Magnitude(chosen->GetTransform().Position())))
                    chosen = ball;
            ASSERT_NE(chosen, nullptr);
            at = chosen->GetTransform().Position();
            chosen->SetCurrentScore(5);
            chosen->BallMovement()->Explode();
        }
    };
    // Six frames (0.2 s) into the explosion.
    SKIP_WITHOUT_WINDOW(RunShot(36));
    const auto* effects = Find<MainGame::Feedback::BallLeaveEffects>();
    EXPECT_EQ(effects->ActiveRings(), 1);
    EXPECT_EQ(effects->ActiveFlights(), 5) << "one flying ball per ball the explosion gives";
    // Around the explosion the felt shows gold and white sparks and the ring.
    const float sparks = Share(
        at, [](const RgbaImage::Pixel& p) { return Golden(p) || Bright(p); }, 30);
    EXPECT_GT(sparks, 0.04f) << "gold and white around the explosion";
    // 19 balls after the barrel ball and the explosion's 5.
    EXPECT_EQ(Find<MainGame::Feedback::RemainedBallsDisplay>()->remainedBallsText->GetText(),
              "<size=25>x</size>24");
}

TEST_F(FeedbackScreenshots, AMergePopsTheBallThatAbsorbedTheOther) {
    LoadMain();
    Vector3 at{0.0f};
    MainGame::Balls::Ball* survivor = nullptr;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame == 30) {
            // Two balls of one colour: the second is absorbed by the first, wherever it lay.
            std::vector<MainGame::Balls::Ball*> balls;
            for (const auto& entry : Find<MainGame::Board::BallsSpawner>()->SpawnedBalls())
                if (auto* ball = entry.Get(); ball && ball != Shooter().CurrentBall())
                    balls.push_back(ball); // on the field, not in the barrel
            MainGame::Balls::Ball* absorbed = nullptr;
            for (auto* first : balls)
                for (auto* other : balls)
                    if (!survivor && other != first && other->Type() == first->Type())
                        survivor = first, absorbed = other;
            ASSERT_NE(survivor, nullptr) << "the seeded board has two balls of a colour";
            at = survivor->GetTransform().Position();
            survivor->BallMovement()->Fuse(*absorbed);
            absorbed->BallMovement()->DieAbsorbedBy(*survivor);
        }
    };
    // Three frames (0.1 s) into the pop.
    SKIP_WITHOUT_WINDOW(RunShot(33));
    EXPECT_EQ(Find<MainGame::Feedback::BallLeaveEffects>()->ActivePops(), 1) << "the survivor pops";
    // The pop's shell sits on the survivor: the window still shows the survivor where it was.
    EXPECT_TRUE(survivor->GetGameObject().ActiveSelf());
    EXPECT_GT(
        Share(
            at, [&](const RgbaImage::Pixel& p) { return Near(p, ToColour(survivor->Color()), 60); }, 10),
        0.3f);
}

TEST_F(FeedbackScreenshots, AfterACoinTheCounterShowsTheBallsAfterTheBarrelBall) {
    // No coins but the test's own.
    LoadMain(R"({"coinSpawnerSetting": {"spawnRate": 0}})");
    bool fired = false;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame > 30 && !fired)
            fired = ShootIfReady();
        if (frame == 70) {
            // Collected off the board, where no ball rolls: the box holds a ball, so the coin's ball waits
            // in the queue behind it.
            using MainGame::Coins::Coin;
            Coin& coin = Instantiate(*Content::CoinTemplate::Get().GetComponent<Coin>(),
                                     Vector3(2.2f, -0.1f, 3.8f), Math::Identity);
            coin.SetBallShooter(&Shooter());
            coin.SetRewardAmount(1);
            coin.CoinMovement()->SetCommonSetting(
                &Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().CoinMovementSetting());
            coin.CollisionEnterHandle();
        }
    };
    // A third of a second after the coin: the counter's pop has settled, the "+1" still shows.
    SKIP_WITHOUT_WINDOW(RunShot(80));
    ASSERT_TRUE(fired);
    const Engine::Text& counter = *Find<MainGame::Feedback::RemainedBallsDisplay>()->remainedBallsText;
    EXPECT_EQ(counter.GetText(), "<size=25>x</size>19") << "20 balls, one shot, one coin, one in the barrel";
    EXPECT_EQ(Shooter().RemainedAmmo() + (Shooter().NextBall() ? 1 : 0), 19);
    const Engine::Text& notice = *Find<MainGame::Feedback::AddedMoreBallsDisplay>()->addedMoreBallsText;
    EXPECT_TRUE(notice.GetGameObject().ActiveSelf());
    EXPECT_EQ(notice.GetText(), "+1");
    // The white count at the bottom of the screen, under the shooter.
    EXPECT_GT(ShareIn({shotWidth * 0.4f, shotHeight * 0.13f}, {shotWidth * 0.6f, shotHeight * 0.19f}, Bright),
              0.05f);
}

TEST_F(FeedbackScreenshots, TheAimShowsItsPathToTheFirstBallOrWallAndFullPower) {
    LoadMain();
    // Pressed left of the barrel ball, so that the press ring runs across it clear of the force line (which
    // runs back and right from the ball); pulled back past the front
    // wall, longer than the force clamp.
    Vector3 start{0.0f}, ball{0.0f};
    float ballRadius = 0.0f;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame == 60) {
            const auto* barrelBall = Shooter().CurrentBall();
            ASSERT_NE(barrelBall, nullptr);
            ball = barrelBall->GetTransform().Position();
            ballRadius = barrelBall->Renderer()->WorldBounds().extents.x;
            const float perUnit =
                std::abs(Camera::Main()->WorldToScreenPoint(ball + Vector3(1.0f, 0.0f, 0.0f)).x -
                         Camera::Main()->WorldToScreenPoint(ball).x);
            const Image& ring = *Find<MainGame::Board::TouchCircle>()->touchCircle;
            start = {ball.x - 0.8f * ring.Size().x * 0.5f * Widget::Scale() / perUnit, 0.0f, ball.z};
            Input().OnStartDragging.Raise(start);
        }
        if (frame > 60)
            Input().OnDragging.Raise(start, start + Vector3(0.8f, 0.0f, -4.6f));
    };
    SKIP_WITHOUT_WINDOW(RunShot(64));
    const auto* path = Find<MainGame::Board::AimPath>();
    ASSERT_TRUE(path->Showing());
    EXPECT_TRUE(path->Ready());
    EXPECT_FLOAT_EQ(path->Power(), 1.0f);
    EXPECT_TRUE(path->HasHit());
    EXPECT_GE(path->ShownDots(), 3);
    // The path's dots show white on the felt between the barrel and where the ball would touch.
    const Vector3 middle = (ball + path->HitPoint()) * 0.5f;
    EXPECT_GT(Share(middle, Bright, 12), 0.01f) << "dots along the path";
    // The meter in the arrow's shaft is at its full-force colour.
    const Color full = path->fullPowerColor;
    EXPECT_EQ(path->powerMeter->GetMaterial().color, full);

    // The press ring leaves the barrel ball readable: where its stroke crosses the ball, the ball's colour
    // shows through rather than white.
    const Image& ring = *Find<MainGame::Board::TouchCircle>()->touchCircle;
    ASSERT_TRUE(ring.GetGameObject().ActiveSelf());
    const Vector2 ringCentre = ring.ScreenCenter();
    const float ringRadius = ring.ScreenHalfSize().x;
    const Vector3 ballOnScreen = Camera::Main()->WorldToScreenPoint(ball);
    const float ballOnScreenRadius = Math::Distance(
        Camera::Main()->WorldToScreenPoint(ball + Vector3(ballRadius, 0.0f, 0.0f)), ballOnScreen);
    // The ball's own highlight and pips are white too: the stroke may add little to their share.
    int under = 0, whiteUnder = 0, rest = 0, whiteRest = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const Vector2 p{ballOnScreen.x + static_cast<float>(dx), ballOnScreen.y + static_cast<float>(dy)};
            if (Math::Distance(Vector3(p, 0.0f), Vector3(ballOnScreen.x, ballOnScreen.y, 0.0f)) >
                0.8f * ballOnScreenRadius)
                continue;
            const float fromRing = Math::Distance(Vector3(p, 0.0f), Vector3(ringCentre, 0.0f));
            const bool onStroke = fromRing >= 0.75f * ringRadius && fromRing <= ringRadius;
            const bool white = Bright(PixelAtScreen(p));
            (onStroke ? under : rest) += 1;
            (onStroke ? whiteUnder : whiteRest) += white ? 1 : 0;
        }
    ASSERT_GE(under, 10) << "the ring crosses the ball";
    ASSERT_GE(rest, 10);
    const float whiteShareUnder = static_cast<float>(whiteUnder) / static_cast<float>(under);
    const float whiteShareRest = static_cast<float>(whiteRest) / static_cast<float>(rest);
    EXPECT_LT(whiteShareUnder, whiteShareRest + 0.1f) << "the ring whitens the ball";

    // The pull line stops on the felt: under the board, beside the ball counter's words, nothing is bright.
    const Text& counter = *Scene::Current()->Find("RemainedBallsText")->GetComponent<Text>();
    const float wallBottom =
        Camera::Main()
            ->WorldToScreenPoint(
                {0.0f, 0.0f, Content::BoardBuilder::FieldNearZ - Content::BoardBuilder::WallThickness})
            .y;
    // The rows of the counter's words are left out: they are white themselves.
    const float wordsHalfHeight = 0.5f * counter.FontSize() * Widget::Scale();
    int bright = 0;
    for (int y = 0; y < static_cast<int>(wallBottom) - 3; ++y) {
        if (std::abs(static_cast<float>(y) - counter.ScreenCenter().y) <= wordsHalfHeight)
            continue;
        for (int x = shotWidth / 4; x < shotWidth * 3 / 4; ++x)
            bright += Bright(PixelAtScreen({static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    }
    EXPECT_EQ(bright, 0) << "no pull line under the board";
}

TEST_F(FeedbackScreenshots, TheFirstGameShowsHowToShoot) {
    LoadMain("{}", /*freshPlayer*/ true);
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
    };
    SKIP_WITHOUT_WINDOW(RunShot(40));
    const auto* hint = Find<MainGame::Feedback::FirstShotHint>();
    EXPECT_TRUE(hint->Showing());
    // The words sit on a dark panel at the bottom of the screen, under the board: white letters there.
    EXPECT_GT(ShareIn({shotWidth * 0.2f, shotHeight * 0.05f}, {shotWidth * 0.8f, shotHeight * 0.11f}, Bright),
              0.02f);
    // The finger's gold ring shows where it is, and nowhere near the shooter's balls or the ball counter.
    const Vector3 finger = hint->finger->GetTransform().Position();
    EXPECT_GT(ShareIn({finger.x - 30.0f, finger.y - 30.0f}, {finger.x + 30.0f, finger.y + 30.0f}, Golden),
              0.05f);
    for (const auto* ball : {Shooter().CurrentBall(), Shooter().NextBall()}) {
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(Share(ball->GetTransform().Position(), Golden, 14), 0.0f) << "gold over a shooter's ball";
    }
    const Text& counter = *Scene::Current()->Find("RemainedBallsText")->GetComponent<Text>();
    const Vector2 words = counter.ScreenCenter(), half{40.0f * Widget::Scale(), 20.0f * Widget::Scale()};
    EXPECT_EQ(ShareIn(words - half, words + half, Golden), 0.0f) << "gold over the ball counter";
}

TEST_F(FeedbackScreenshots, AfterTheLastShotTheSecondsUntilTheBoardClearsCountDown) {
    LoadMain(R"({"ballShooterSetting": {"defaultAmmoSize": 1}})");
    int shots = 0;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame > 30 && shots < 2 && ShootIfReady())
            ++shots;
        if (Find<MainGame::Feedback::OutOfBallsNotice>()->SecondsShown() == 3)
            app->Quit();
    };
    SKIP_WITHOUT_WINDOW(RunShot(600));
    ASSERT_GE(shots, 1) << "the last ball was shot";
    const auto* notice = Find<MainGame::Feedback::OutOfBallsNotice>();
    ASSERT_TRUE(notice->Showing());
    EXPECT_EQ(notice->SecondsShown(), 3);
    EXPECT_EQ(notice->secondsText->GetText(), "3");
    // "Out of balls" in warm orange over the middle of the board.
    EXPECT_GT(
        ShareIn({shotWidth * 0.2f, shotHeight * 0.55f}, {shotWidth * 0.8f, shotHeight * 0.64f},
                [](const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 120 && p.g < 215 && p.b < 120; }),
        0.03f);
}

TEST_F(FeedbackScreenshots, TheClearedBoardIsCountedUpOverTheBoard) {
    LoadMain(R"({"ballShooterSetting": {"defaultAmmoSize": 1}})");
    int shots = 0;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame > 30 && shots < 1 && ShootIfReady())
            ++shots;
        if (const auto* tally = Find<MainGame::Feedback::BoardClearTally>();
            tally->Pending() && tally->ShownGain() >= 3)
            app->Quit();
    };
    SKIP_WITHOUT_WINDOW(RunShot(900));
    const auto* tally = Find<MainGame::Feedback::BoardClearTally>();
    ASSERT_TRUE(tally->Pending());
    EXPECT_NE(Find<Framework::MenuLayer>()->Phase(), Framework::MenuPhase::Over) << "no panel yet";
    // The gold count in the middle of the screen.
    EXPECT_GT(
        ShareIn({shotWidth * 0.35f, shotHeight * 0.45f}, {shotWidth * 0.65f, shotHeight * 0.55f}, Golden),
        0.03f);
}

TEST_F(FeedbackScreenshots, TheGameOverPanelComesAfterTheBoardClearIsCountedUp) {
    LoadMain(R"({"ballShooterSetting": {"defaultAmmoSize": 1}})");
    int shots = 0, overFrame = 0, scoreAtPanel = -1, shownGain = 0;
    bool panelWhileCounting = false;
    script->onFrame = [&](int frame) {
        if (frame == 2)
            MainGame::Flow::GameManager::Instance()->StartGame();
        if (frame > 30 && shots < 2 && ShootIfReady())
            ++shots;
        if (frame == 40)
            Framework::CoinWallet::Instance()->Add(3); // as a coin picked up in this game would
        const auto* menu = Find<Framework::MenuLayer>();
        const auto* tally = Find<MainGame::Feedback::BoardClearTally>();
        const bool over = menu->Phase() == Framework::MenuPhase::Over;
        if (tally->Pending()) {
            shownGain = std::max(shownGain, tally->ShownGain());
            panelWhileCounting = panelWhileCounting || over;
        }
        if (over && !overFrame) {
            overFrame = frame;
            scoreAtPanel = Framework::ScoreKeeper::Instance()->CurrentScore();
        }
        if (overFrame && frame == overFrame + 20)
            app->Quit();
    };
    SKIP_WITHOUT_WINDOW(RunShot(900));
    ASSERT_GT(overFrame, 0) << "the game-over panel appeared";
    EXPECT_FALSE(panelWhileCounting) << "no panel while the board-clear count runs";
    EXPECT_GT(shownGain, 0) << "the board's balls were counted up";
    EXPECT_EQ(Framework::ScoreKeeper::Instance()->CurrentScore(), scoreAtPanel)
        << "the score did not change behind the panel";
    const auto* menu = Find<Framework::MenuLayer>();
    EXPECT_EQ(menu->GetWidgets().finalScore->GetText(), std::to_string(scoreAtPanel));
    EXPECT_TRUE(menu->GetWidgets().restart->IsActiveAndEnabled());
    // Beside the score, in gold: the coins this game earned.
    const Text& coins = *menu->GetWidgets().finalCoins;
    EXPECT_EQ(coins.GetText(), "+3");
    const Vector2 at = coins.ScreenCenter(), half = coins.ScreenHalfSize();
    EXPECT_GT(ShareIn(at - half, at + half, Golden), 0.05f) << "the figure shows";
}

TEST_F(FeedbackScreenshots, TheShopNamesTheSetAndSaysHowManyCoinsItNeeds) {
    Preferences::SetInt(Framework::CoinWallet::BalanceKey, 20);
    LoadMain();
    std::unique_ptr<InputDriver> input;
    const MainGame::Shop::ShopItemStatus* status = nullptr;
    script->onFrame = [&](int frame) {
        auto* menu = Find<Framework::MenuLayer>();
        if (frame == 2)
            menu->GetWidgets().shop->Click();
        if (frame == 4)
            input = std::make_unique<InputDriver>(*app);
        // Swipe left by one set, a step a frame.
        if (frame == 5)
            input->Press({shotWidth * 0.8f, shotHeight * 0.5f});
        if (frame > 5 && frame < 12)
            input->Move({shotWidth * (0.8f - 0.1f * static_cast<float>(frame - 5)), shotHeight * 0.5f});
        if (frame == 12)
            input->Release({shotWidth * 0.2f, shotHeight * 0.5f});
        if (!status)
            status = Find<MainGame::Shop::ShopItemStatus>();
    };
    SKIP_WITHOUT_WINDOW(RunShot(60));
    ASSERT_NE(status, nullptr);
    const auto* scroller = Find<MainGame::Shop::BallSetScroller>();
    ASSERT_EQ(scroller->CurrentItem()->ItemSequenceNumber(), 1) << "one set along";
    EXPECT_EQ(status->Status(),
              "Need " + std::to_string(scroller->CurrentItem()->Price() - 20) + " more coins");
    EXPECT_EQ(status->nameText->GetText(), scroller->CurrentItem()->PurchaseObject()->Name());
    // The orange words under the set.
    const Vector2 at = status->statusText->ScreenCenter();
    EXPECT_GT(ShareIn(at - Vector2(60.0f, 8.0f), at + Vector2(60.0f, 8.0f),
                      [](const RgbaImage::Pixel& p) { return p.r > 200 && p.g > 130 && p.b < 130; }),
              0.05f);
}

} // namespace
