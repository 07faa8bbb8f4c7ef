// The ball model and ball sets: a new ball's state, the explosion threshold, colour lookup, the random
// choices and the ball set's validation messages.

#include "content/balls/BallTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallPhysicHandler.h"
#include "game/balls/BallSet.h"
#include "tests/support/GameCoreFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace Tests;
using MainGame::Balls::BallSet;

// Pins down the ball model in a loaded scene and the ball sets without one. The scene tests build
// settings, put balls on the board and read their state back, while the set tests work on the
// shared default set from BallTemplates, and the validation test also on a set it fills itself.
// The random source is shared as well, so the tests that draw from it set its seed first and
// depend on no earlier test.
class BallModelTest : public SceneTest {};

TEST_F(BallModelTest, ANewBallStartsAtScoreOneWithItsCompanionsResolved) {
    auto settings = Settings();
    Load();
    Ball& ball = SpawnBall(BallType::Green, {0, 0, 0}, settings->BallSetting(), 1);
    // Raises the score of a ball already in the scene, so the check for 1 below would fail if
    // copies shared their score.
    ball.SetCurrentScore(7);
    // A fresh instance of the same template starts again at 1, whatever an earlier one reached.
    const Ball* original = Content::BallTemplates::Get().DefaultSet().GetBall(BallType::Green);
    Ball& fresh = Scene().Instantiate(*original, {1, 0, 1}, Engine::Math::Identity);
    EXPECT_EQ(fresh.CurrentScore(), 1);
    EXPECT_EQ(fresh.Type(), BallType::Green);
    // Each accessor is compared with the component found on the same object; a reference still
    // pointing into the template would be a different pointer.
    EXPECT_EQ(fresh.RigidBody(), fresh.GetComponent<Engine::Rigidbody>());
    EXPECT_EQ(fresh.BallMovement(), fresh.GetComponent<BallMovement>());
    EXPECT_EQ(fresh.BallPhysicHandler(), fresh.GetComponent<MainGame::Balls::BallPhysicHandler>());
    EXPECT_EQ(fresh.Collider(), fresh.GetComponent<Engine::SphereCollider>());
    EXPECT_EQ(fresh.Renderer(), fresh.GetComponent<Engine::MeshRenderer>());
    // The contact handler's payload is the copy's own ball, not the template's.
    EXPECT_EQ(fresh.BallPhysicHandler()->PhysicParam(), &fresh);
    // Created at its resting height: centre at the scale's y.
    EXPECT_FLOAT_EQ(fresh.GetTransform().LocalPosition().y, fresh.GetTransform().LocalScale().y);
}

TEST_F(BallModelTest, ShouldExplodeOnceTheScoreReachesTheLimit) {
    struct Case {
        int limit;
        int score;
        bool explode;
    };
    // The limit is inclusive: with limit 5 a score of 4 stays and 5 explodes. A score that jumps
    // past it, such as 9, counts too, and with limit 1 a ball is due at its starting score.
    const Case cases[] = {{5, 1, false}, {5, 4, false}, {5, 5, true},    {5, 9, true},
                          {2, 1, false}, {1, 1, true},  {100, 99, false}};
    Load();
    for (const Case& c : cases) {
        auto settings = Settings(R"({"ballSetting": {"explosiveLimit": )" + std::to_string(c.limit) + "}}");
        Ball& ball = SpawnBall(BallType::Red, {0, 0, 0}, settings->BallSetting(), c.score);
        EXPECT_EQ(ball.ShouldExplode(), c.explode) << "limit " << c.limit << ", score " << c.score;
    }
}

TEST(BallSetTest, GetBallMapsEachColourToItsSlotAndAnythingElseToNothing) {
    const BallSet& set = Content::BallTemplates::Get().DefaultSet();
    for (int value = 1; value <= 6; ++value) {
        const Ball* ball = set.GetBall(static_cast<BallType>(value));
        ASSERT_NE(ball, nullptr) << value;
        EXPECT_EQ(ball->Type(), static_cast<BallType>(value));
    }
    EXPECT_EQ(set.GetBall(BallType::Red), set.RedBall());
    EXPECT_EQ(set.GetBall(BallType::Grey), set.GreyBall());
    // Values outside 1 to 6 give null, not a fallback ball, so a caller with an unchecked value
    // must test the result.
    EXPECT_EQ(set.GetBall(BallType::None), nullptr);
    EXPECT_EQ(set.GetBall(static_cast<BallType>(7)), nullptr);
    EXPECT_EQ(set.GetBall(static_cast<BallType>(-1)), nullptr);
}

TEST(BallSetTest, RandomChoicesAreUniformOverTheirColours) {
    const BallSet& set = Content::BallTemplates::Get().DefaultSet();
    Engine::Random::InitState(12345);
    constexpr int draws = 60000;
    std::map<BallType, int> all;
    std::map<BallType, int> withoutGrey;
    for (int i = 0; i < draws; ++i) {
        all[set.GetRandomBall()->Type()]++;
        withoutGrey[set.GetRandomBallWithoutGreyBall()->Type()]++;
    }
    // A colour that was never drawn has no map entry and the loop would pass over it, so the
    // number of entries is checked first. Each of the six then needs 10000 draws, give or take
    // 500; without grey it is five at 12000, give or take 600.
    ASSERT_EQ(all.size(), 6u);
    for (const auto& [type, count] : all)
        EXPECT_NEAR(count, draws / 6, draws / 6 * 0.05) << MainGame::Balls::BallTypeName(type);
    ASSERT_EQ(withoutGrey.size(), 5u);
    EXPECT_EQ(withoutGrey.count(BallType::Grey), 0u);
    for (const auto& [type, count] : withoutGrey)
        EXPECT_NEAR(count, draws / 5, draws / 5 * 0.05) << MainGame::Balls::BallTypeName(type);
}

TEST(BallSetTest, EachChoiceDrawsOnceFromTheSharedRandomSource) {
    const BallSet& set = Content::BallTemplates::Get().DefaultSet();
    Engine::Random::InitState(99);
    const Ball* chosen = set.GetRandomBall();
    Engine::Random::InitState(99);
    EXPECT_EQ(chosen, set.GetBall(static_cast<BallType>(Engine::Random::Range(1, 7))));
    // The value that follows a single draw from this seed. Picking without grey from the same seed
    // must leave the source at the same place, or later draws would shift.
    const int next = Engine::Random::Range(0, 1000000);
    Engine::Random::InitState(99);
    set.GetRandomBallWithoutGreyBall();
    EXPECT_EQ(Engine::Random::Range(0, 1000000), next);
}

TEST(BallSetTest, ValidationNamesEachEmptyOrMiscolouredSlot) {
    const BallSet& shipped = Content::BallTemplates::Get().DefaultSet();
    for (const auto& set : Content::BallTemplates::Get().Sets()) {
        Engine::LogCapture log;
        set->Validate();
        EXPECT_TRUE(log.Lines().empty()) << set->Name();
    }

    BallSet set;
    for (int value = 1; value <= 6; ++value)
        set.SetBall(static_cast<BallType>(value), shipped.GetBall(static_cast<BallType>(value)));
    set.SetBall(BallType::Blue, nullptr);
    // Purple now sits in two slots, but only the red one is wrong, because a slot is checked
    // against its ball's own colour.
    set.SetBall(BallType::Red, shipped.PurpleBall());
    Engine::LogCapture log;
    set.Validate();
    const std::string id = std::to_string(set.GetInstanceID());
    // Order and count matter here: red is reported before blue although blue was emptied first,
    // and the other four slots add nothing.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"This ball's color is not: Red. InstanceID = " + id,
                                        "There is no Blue ball in this BallSet. InstanceID = " + id}));
}

} // namespace
