// The effects of balls leaving the board, in the real main scene: a merge pops its survivor (and only a
// merge does), an explosion rings, bursts and flies its refill to the box, reduced motion keeps every effect
// in place, each leaving ball shows its own "+N", and the pools are reused rather than grown.

#include "engine/prefs/Preferences.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/feedback/BallLeaveEffects.h"
#include "game/feedback/ScorePopups.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Balls::Ball;
using MainGame::Feedback::BallLeaveEffects;
using MainGame::Feedback::ScorePopups;
using Tests::MainScene;

namespace {

class BoardEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::MenuSettings::SetReducedMotion(false);
        scene.StartGame();
        effects = scene.Find<BallLeaveEffects>();
        popups = scene.Find<ScorePopups>();
    }
    void TearDown() override { Framework::MenuSettings::SetReducedMotion(false); }

    std::vector<Ball*> BoardBalls() {
        std::vector<Ball*> balls;
        for (const auto& entry : scene.Spawner().SpawnedBalls())
            if (Ball* ball = entry.Get(); ball && !ball->BallMovement()->IsLeaving())
                balls.push_back(ball);
        return balls;
    }
    /// Two balls of one colour, the second moved to touch the first.
    std::pair<Ball*, Ball*> TouchingPair() {
        for (Ball* first : BoardBalls())
            for (Ball* other : BoardBalls())
                if (other != first && other->Type() == first->Type()) {
                    const float width = first->Renderer()->WorldBounds().extents.x * 2.0f;
                    other->GetTransform().SetPosition(first->GetTransform().Position() +
                                                      Engine::Vector3(width, 0.0f, 0.0f));
                    return {first, other};
                }
        return {nullptr, nullptr};
    }

    MainScene scene;
    BallLeaveEffects* effects = nullptr;
    ScorePopups* popups = nullptr;
};

TEST_F(BoardEffectsTest, OnlyAMergePopsItsSurvivor) {
    auto [survivor, absorbed] = TouchingPair();
    ASSERT_NE(survivor, nullptr) << "the seeded board has two balls of a colour";
    survivor->BallMovement()->Fuse(*absorbed);
    absorbed->BallMovement()->DieAbsorbedBy(*survivor);
    EXPECT_EQ(effects->ActivePops(), 1) << "the survivor pops";

    // A ball leaving with none of its colour beside it (a grey hit, the board's clear) pops nothing.
    scene.RunSeconds(1.0);
    EXPECT_EQ(effects->ActivePops(), 0) << "the pop is short";
    Ball& lone = *BoardBalls().back();
    lone.GetTransform().SetPosition({0.0f, lone.GetTransform().Position().y, 9.0f}); // far from every ball
    lone.BallMovement()->Die();
    EXPECT_EQ(effects->ActivePops(), 0);

    // A ball that dies beside one of its colour without merging (a grey ball hit it) pops nothing either:
    // touching is not absorbing.
    auto [neighbour, hit] = TouchingPair();
    ASSERT_NE(neighbour, nullptr);
    hit->BallMovement()->Die();
    EXPECT_EQ(effects->ActivePops(), 0) << "no merge, no pop beside it";
}

TEST_F(BoardEffectsTest, AnExplosionRingsAndFliesOneBallPerRefillToTheBox) {
    struct Case {
        const char* what;
        bool reducedMotion;
        int score;
        int flights;
    };
    const Case cases[] = {
        {"the limit's five balls", false, 5, 5},
        {"more than the pool holds", false, 30, 12},
        {"reduced motion", true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.RunSeconds(1.0); // the last case's effects are over
        Framework::MenuSettings::SetReducedMotion(c.reducedMotion);
        Ball& ball = *BoardBalls().front();
        ball.SetCurrentScore(c.score);
        const Engine::Vector3 at = ball.GetTransform().Position();
        ball.BallMovement()->Explode();
        EXPECT_EQ(effects->ActiveRings(), 1);
        EXPECT_EQ(effects->ActiveFlights(), c.flights);
        EXPECT_EQ(effects->StillEffects(), c.reducedMotion);

        // A quarter of a second on: the ring has spread (or, reduced, kept its size) and faded some; the
        // first refill ball is on its way (or, reduced, waits at the box).
        scene.RunFrames(2);
        const auto* ring = effects->rings.front().Get();
        float firstSize = 0.0f;
        for (const auto& r : effects->rings)
            if (r->GetGameObject().ActiveSelf())
                firstSize = r->GetTransform().LocalScale().x, ring = r.Get();
        scene.RunSeconds(0.2);
        const float laterSize = ring->GetTransform().LocalScale().x;
        if (c.reducedMotion)
            EXPECT_FLOAT_EQ(laterSize, firstSize) << "the ring does not move";
        else
            EXPECT_GT(laterSize, firstSize) << "the ring spreads";
        EXPECT_LT(ring->GetMaterial().color.a, 0.9f) << "and fades";
        const Engine::Vector3 box = scene.Shooter().CommonSetting()->AmmoBoxPosition();
        for (const auto& flyer : effects->flyers) {
            if (!flyer->GetGameObject().ActiveSelf())
                continue;
            const float fromBox = Engine::Math::Distance(flyer->GetTransform().Position(), box);
            if (c.reducedMotion)
                EXPECT_LT(fromBox, 0.3f) << "refill balls stay at the box";
            else
                EXPECT_LT(fromBox, Engine::Math::Distance(at, box) + 1.7f);
        }
        scene.RunSeconds(1.5);
        EXPECT_EQ(effects->ActiveRings(), 0);
        EXPECT_EQ(effects->ActiveFlights(), 0);
    }
}

TEST_F(BoardEffectsTest, EveryLeavingBallShowsItsScoreAndThePoolIsReused) {
    std::vector<std::string> shown;
    const auto balls = BoardBalls();
    ASSERT_GE(balls.size(), 5u);
    int expected = 0;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        balls[i]->SetCurrentScore(static_cast<int>(i) + 1);
        balls[i]->BallMovement()->Die();
        ++expected;
    }
    EXPECT_EQ(popups->ActiveCount(), std::min<int>(expected, static_cast<int>(popups->popupTexts.size())));
    for (const auto& text : popups->popupTexts)
        if (text->GetGameObject().ActiveSelf())
            shown.push_back(text->GetText());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::string("+").append(std::to_string(expected))),
              shown.end())
        << "the last ball's score";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+1"), shown.end());
    // Twice as many announcements as texts: the oldest are taken again, never more texts.
    scene.RunSeconds(1.5);
    const std::size_t texts = popups->popupTexts.size();
    Ball& still = *scene.Shooter().NextBall(); // any intact ball will do
    for (std::size_t i = 0; i < 2 * texts; ++i)
        MainGame::Balls::BallMovement::OnABallDestroyed.Raise(still);
    EXPECT_EQ(popups->ActiveCount(), static_cast<int>(texts));
    scene.RunSeconds(1.5);
    EXPECT_EQ(popups->ActiveCount(), 0) << "popups fade out";
}

} // namespace
