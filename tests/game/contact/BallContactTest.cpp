// What two touching balls do to each other, through real contacts of the physics world: the outcome table
// of the ball rules, the tag and UsingPhysic filters of the contact framework, and balls sentenced twice in
// one step.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/balls/BallPhysicHandler.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameCoreFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Tests;
using MainGame::Balls::BallPhysicHandler;

// Puts balls close enough to touch, runs a few frames of the scene and reads the result from two
// places: the recorder, which keeps the destroyed and explode events by ball identity, and the
// balls that are still there. Filters, scores and physics switches are set after spawning but
// before the first frame, because the contact begins in the first physics step. Identities and
// names are read before the frames too, since a ball may be gone afterwards. The table test covers
// the rules between two balls; the tests after it cover filters, held balls, walls and a chain of
// three.
class BallContactTest : public SceneTest {
protected:
    BallContactTest() { Load(); }

    /// Two balls that overlap a little, so their contact begins in the first physics step.
    std::pair<Ball*, Ball*> Pair(BallType xType, int xScore, BallType yType, int yScore,
                                 const MainGame::Balls::BallSetting& setting) {
        Ball& x = SpawnBall(xType, {0.0f, 0.0f, 0.0f}, setting, xScore);
        Ball& y = SpawnBall(yType, {0.45f, 0.0f, 0.0f}, setting, yScore);
        return {&x, &y};
    }

    std::shared_ptr<MainGame::Settings::GamePlaySetting> settings = Settings();
    BallEventRecorder recorder;
};

// What is expected of one ball. A ball leaves by one event at most, so destroyed and exploded are
// never both 1; both at 0 means it stays.
struct Outcome {
    int destroyed = 0;
    int exploded = 0;
    int score = 0; // when the ball stays, or as its event reported it
};

struct ContactCase {
    const char* name;
    BallType xType;
    int xScore;
    BallType yType;
    int yScore;
    int explosiveLimit;
    Outcome x;
    Outcome y;
    int warnings;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second testing::Test base.
class BallContactTableTest : public BallContactTest, public ::testing::WithParamInterface<ContactCase> {};

// Both balls are judged from one contact. With scores 3 and 1 and limit 5, x grows to 4 and stays
// while y is destroyed reporting 1. With 2 and 2 and limit 4, the greater identity y wins, reaches
// 4 and explodes, so its event carries the sum while x still reports its own 2.
TEST_P(BallContactTableTest, EachBallAppliesTheRulesToItself) {
    const ContactCase& c = GetParam();
    auto limited =
        Settings(R"({"ballSetting": {"explosiveLimit": )" + std::to_string(c.explosiveLimit) + "}}");
    auto [x, y] = Pair(c.xType, c.xScore, c.yType, c.yScore, limited->BallSetting());
    // The rows for equal scores depend on this order: the winner there is the ball with the
    // greater identity.
    ASSERT_LT(x->GetInstanceID(), y->GetInstanceID());
    const int xId = x->GetInstanceID();
    const int yId = y->GetInstanceID();
    // A Ref turns false when its ball is destroyed, whereas the plain pointers x and y must not be
    // followed after the frames.
    Engine::Ref<Ball> xRef(*x);
    Engine::Ref<Ball> yRef(*y);

    Engine::LogCapture log;
    Frames(2);

    const auto check = [&](const char* side, int id, const Engine::Ref<Ball>& ref, const Outcome& expected) {
        SCOPED_TRACE(side);
        EXPECT_EQ(recorder.Count("destroyed", id), expected.destroyed);
        EXPECT_EQ(recorder.Count("explode", id), expected.exploded);
        // Either event means the ball must be gone, so its score can then be read only from what
        // the event reported.
        const bool leaves = expected.destroyed + expected.exploded > 0;
        EXPECT_EQ(static_cast<bool>(ref), !leaves);
        if (ref) {
            EXPECT_EQ(ref->CurrentScore(), expected.score);
        } else {
            // Each event of this ball is compared, so a second announcement with another score
            // would show here as well as in the counts.
            for (const auto& e : recorder.events) {
                if (e.ballId == id) {
                    EXPECT_EQ(e.score, expected.score);
                }
            }
        }
    };
    check("x", xId, xRef, c.x);
    check("y", yId, yRef, c.y);
    EXPECT_EQ(static_cast<int>(log.Warnings().size()), c.warnings);
}

// x is always created first, so it has the smaller identity number.
std::vector<ContactCase> ContactCases() {
    using enum BallType;
    // clang-format off
    return {
        // name, then x and y (type, score), the explosive limit, the outcome for x and for y
        // ({destroyed, exploded, score}) and the warnings logged.
        {"DifferentColoursOnlyBounce",                     Red,    3, Blue,   1, 5, {0, 0, 3}, {0, 0, 1}, 0},
        {"BiggerAbsorbsSmaller",                           Red,    3, Red,    1, 5, {0, 0, 4}, {1, 0, 1}, 0},
        {"SmallerIsAbsorbedWhicheverIsFirst",              Green,  1, Green,  2, 5, {1, 0, 1}, {0, 0, 3}, 0},
        {"EqualScoresGoToTheGreaterIdentity",              Yellow, 2, Yellow, 2, 5, {1, 0, 2}, {0, 0, 4}, 0},
        {"ReachingTheLimitExplodesInTheSameContact",       Red,    2, Red,    2, 4, {1, 0, 2}, {0, 1, 4}, 0},
        {"GreyDestroysAColourAndItself",                   Grey,   1, Yellow, 4, 5, {1, 0, 1}, {1, 0, 4}, 0},
        {"AColourTouchingGreyDiesToo",                     Purple, 2, Grey,   1, 5, {1, 0, 2}, {1, 0, 1}, 0},
        {"GreyAgainstGreyEachLeavesOnce",                  Grey,   1, Grey,   1, 5, {1, 0, 1}, {1, 0, 1}, 0},
        {"ANonPositiveAttackerIsReportedAndStillCompared", Blue,   0, Blue,   2, 5, {1, 0, 0}, {0, 0, 2}, 1},
    };
    // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Rules, BallContactTableTest, ::testing::ValuesIn(ContactCases()), Tests::CaseName());

TEST_F(BallContactTest, TheNonPositiveScoreWarningNamesTheAttacker) {
    auto [x, y] = Pair(BallType::Blue, -1, BallType::Blue, 2, settings->BallSetting());
    (void)y;
    // Read before the frames because this ball, with -1 against 2, loses the contact. The whole
    // list of warnings is compared, so the text must match letter for letter and appear once.
    const std::string name = x->GetGameObject().Name();
    Engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"Dectected a non positive CurrentScore: -1 on this ball: " + name}));
}

TEST_F(BallContactTest, TheTagFilterDecidesWhomABallAttacks) {
    struct Case {
        const char* name;
        bool useTags;
        // The optional separates no list at all, which lets the ball attack everyone, from an
        // empty list, which lets it attack no one.
        std::optional<std::vector<std::string>> tags;
        bool bothDie;
    };
    const Case cases[] = {
        {"filter off", false, std::vector<std::string>{}, true},
        {"filter on, no list", true, std::nullopt, true},
        {"filter on, empty list", true, std::vector<std::string>{}, false},
        {"filter on, balls listed", true, std::vector<std::string>{"Wall", "Ball"}, true},
        {"filter on, balls not listed", true, std::vector<std::string>{"Wall"}, false},
    };
    // Each case moves 3 further along z, so balls that survived an earlier case cannot touch the
    // new pair.
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the grey ball's filter matters: the red ball's own attack on it changes nothing.
        Ball& grey = SpawnBall(BallType::Grey, {0.0f, 0.0f, z}, settings->BallSetting());
        Ball& red = SpawnBall(BallType::Red, {0.45f, 0.0f, z}, settings->BallSetting());
        grey.BallPhysicHandler()->useTags = c.useTags;
        grey.BallPhysicHandler()->attackableTags = c.tags;
        const int greyId = grey.GetInstanceID();
        const int redId = red.GetInstanceID();
        z += 3.0f;
        Frames(2);
        EXPECT_EQ(recorder.Count("destroyed", greyId), c.bothDie ? 1 : 0);
        EXPECT_EQ(recorder.Count("destroyed", redId), c.bothDie ? 1 : 0);
    }
}

// The grey ball's own end is part of its attack: when the victim is skipped nothing is destroyed,
// and no event is raised for either ball.
TEST_F(BallContactTest, AVictimNotUsingPhysicsIsSkippedAndTheGreyAttackerSurvives) {
    auto [grey, red] = Pair(BallType::Grey, 1, BallType::Red, 1, settings->BallSetting());
    red->BallPhysicHandler()->SetUsingPhysic(false);
    Frames(2);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(grey->IsAlive());
    EXPECT_TRUE(red->IsAlive());
}

TEST_F(BallContactTest, ABallHeldWithItsColliderOffTakesPartInNoContactUntilReleased) {
    auto [held, other] = Pair(BallType::Red, 1, BallType::Red, 3, settings->BallSetting());
    BallPhysicHandler& handler = *held->BallPhysicHandler();
    handler.DisableCollider();
    handler.SetIsKinematic(true);
    EXPECT_TRUE(handler.IsKinematic());
    Frames(5);
    EXPECT_TRUE(recorder.events.empty());

    // Taken before the release, because the contact that follows destroys the held ball: 1 is
    // absorbed by 3, which leaves the other at 4. Neither held nor handler may be used after those
    // frames.
    const int heldId = held->GetInstanceID();
    handler.EnableCollider();
    handler.SetIsKinematic(false);
    EXPECT_FALSE(handler.IsKinematic());
    Frames(3);
    EXPECT_EQ(recorder.Count("destroyed", heldId), 1);
    EXPECT_EQ(other->CurrentScore(), 4);
}

// The wall has a collider but no ball behind it, so the grey ball finds nothing to attack and is
// not used up by the contact.
TEST_F(BallContactTest, AGreyBallThatOnlyHitsAWallSurvives) {
    Ball& grey = SpawnBall(BallType::Grey, {0.0f, 0.0f, 0.0f}, settings->BallSetting());
    Engine::GameObject& wall = Scene().CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0.4f, 0.25f, 0.0f});
    wall.AddComponent<Engine::BoxCollider>().SetSize({0.2f, 1.0f, 4.0f});
    Frames(5);
    EXPECT_TRUE(grey.IsAlive());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(BallContactTest, ABallThatExplodesAndIsAbsorbedInOneStepLeavesOnce) {
    // Limit 4: the middle ball (3) absorbs the left one (1) and explodes; the right one (10) absorbs the
    // middle one in the same step. Each ball must be announced exactly once, whatever order the contacts come
    // in.
    auto limitFour = Settings(R"({"ballSetting": {"explosiveLimit": 4}})");
    Ball& left = SpawnBall(BallType::Red, {-0.45f, 0.0f, 0.0f}, limitFour->BallSetting(), 1);
    Ball& middle = SpawnBall(BallType::Red, {0.0f, 0.0f, 0.0f}, limitFour->BallSetting(), 3);
    Ball& right = SpawnBall(BallType::Red, {0.45f, 0.0f, 0.0f}, limitFour->BallSetting(), 10);
    const int ids[] = {left.GetInstanceID(), middle.GetInstanceID(), right.GetInstanceID()};
    Frames(3);
    for (int id : ids)
        EXPECT_EQ(recorder.CountAll(id), 1) << "ball " << id;
    // Only the outer balls have their kind of event fixed. The right one ends at 13 or more, far
    // over the limit of 4, and so explodes; for the middle one just the total of one announcement
    // is checked, since either kind would be valid.
    EXPECT_EQ(recorder.Count("destroyed", ids[0]), 1);
    EXPECT_EQ(recorder.Count("explode", ids[2]), 1);
    EXPECT_EQ(Scene().FindObjectsOfType<Ball>().size(), 0u);
}

} // namespace
