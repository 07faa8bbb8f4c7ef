// The heads-up texts of the main scene: the ammunition count and its markup, the count through a whole game
// of shots and refills, the low-ammunition warning in its singular and plural forms, and the refill notice
// that swallows the game's first load and stays quiet for a refill of no ball.

#include "content/coins/CoinTemplate.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/balls/BallMovement.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinMovement.h"
#include "game/feedback/AddedMoreBallsDisplay.h"
#include "game/feedback/RemainedBallsDisplay.h"
#include "game/feedback/RunningOutOfBallsWarning.h"
#include "game/feedback/SelfDestruction.h"
#include "game/feedback/TextPop.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Feedback::AddedMoreBallsDisplay;
using MainGame::Feedback::RemainedBallsDisplay;
using MainGame::Feedback::RunningOutOfBallsWarning;
using Tests::MainScene;

namespace {

// The largest number of balls the shooter's queue holds. The ball in the box is not part of that
// queue, so with a full queue the counter reads MaxAmmo + 1.
constexpr int MaxAmmo = MainGame::Board::BallShooterSetting::MaxAmmo;

// Looks at the object's own active flag, which is what the displays switch; the text content stays
// readable while the object is hidden.
bool Shown(const Engine::Text& text) {
    return text.GetGameObject().ActiveSelf();
}

TEST(RemainedBallsDisplayTest, TheCountIsShownWithItsMarkupAndZeroInRed) {
    MainScene scene;
    auto& display = *scene.Find<RemainedBallsDisplay>();
    Engine::Text& text = *display.remainedBallsText;
    struct Case {
        int remained;
        const char* text;
    };
    // Counts at or below zero share one form, so -1 must read as a red 0 and not as a negative
    // number.
    for (const Case c :
         {Case{12, "<size=25>x</size>12"}, Case{1, "<size=25>x</size>1"},
          Case{0, "<color=red><size=25>x</size>0</color>"}, Case{-1, "<color=red><size=25>x</size>0</color>"},
          Case{20, "<size=25>x</size>20"}}) {
        display.UpdateRemainedBallsText(c.remained);
        EXPECT_EQ(text.GetText(), c.text) << "remaining " << c.remained;
        // No game has been started, so the text is still hidden. The update may change its words
        // but must leave the active flag to the board's events.
        EXPECT_FALSE(Shown(text)) << "an update never shows the text";
    }
    display.remainedBallsText = nullptr;
    display.UpdateRemainedBallsText(3); // a missing text changes nothing and does not fail
}

TEST(RemainedBallsDisplayTest, TheTextFollowsTheBoardAndTheShooter) {
    MainScene scene;
    auto& display = *scene.Find<RemainedBallsDisplay>();
    Engine::Text& text = *display.remainedBallsText;
    EXPECT_FALSE(Shown(text)) << "hidden until the board is created";

    std::vector<int> counts;
    // Records the number each shot announces, so that the text can be compared with what the
    // shooter really reported.
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle(
        [&](MainGame::Balls::Ball&, int remained) { counts.push_back(remained); });
    scene.StartGame();
    EXPECT_TRUE(Shown(text));
    EXPECT_EQ(text.GetText(), "<size=25>x</size>19") << "the initial load of 20, one in the box";
    scene.Shooter().OnABallWasShot.Add(shotHandle);
    ASSERT_TRUE(scene.ShootWhenReady());
    ASSERT_TRUE(scene.ShootWhenReady());
    ASSERT_EQ(counts.size(), 2u);
    // The expected number comes from the last shot's event and not from a constant, which ties the
    // text to the event's argument.
    EXPECT_EQ(text.GetText(), "<size=25>x</size>" + std::to_string(counts.back()));
    // The handler writes into a local vector that is destroyed before the scene, so it is taken
    // off the event while both still exist.
    scene.Shooter().OnABallWasShot.Remove(shotHandle);

    // Raising the event directly stands for the end of a game; the shots needed to get there do
    // not have to be played.
    scene.Board().OnBoardDestroyed.Raise();
    EXPECT_FALSE(Shown(text)) << "hidden again with the board";
}

/// A coin worth the shipped reward of one, collected where no ball rolls.
void CollectACoin(MainScene& scene) {
    using MainGame::Coins::Coin;
    // The coin is copied from the template and not made by the coin spawner, so the shooter, the
    // reward and the movement setting must all be supplied here before it is collected.
    Coin& coin = Engine::Instantiate(*Content::CoinTemplate::Get().GetComponent<Coin>(),
                                     Engine::Vector3(2.2f, -0.1f, 3.8f), Engine::Math::Identity);
    coin.SetBallShooter(&scene.Shooter());
    coin.SetRewardAmount(1);
    coin.CoinMovement()->SetCommonSetting(
        &scene.Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().CoinMovementSetting());
    // Calls the collision handler directly. The reward arrives inside this call, without a physics
    // contact or a frame in between.
    coin.CollisionEnterHandle();
}

/// A ball of the board reaches the limit with `score` and explodes.
void ExplodeABoardBall(MainScene& scene, int score) {
    // An entry can outlive its ball, in which case Get() gives null and is skipped. Only the first
    // living ball explodes, so each call causes a single refill.
    for (const auto& entry : scene.Spawner().SpawnedBalls())
        if (MainGame::Balls::Ball* ball = entry.Get()) {
            // The score has to be set before the explosion because it decides the size of the
            // refill: a score of 5 lifts the counter from 2 to 7.
            ball->SetCurrentScore(score);
            ball->BallMovement()->Explode();
            return;
        }
    // FAIL returns from this helper only, which is why it must return void; the calling test
    // records the failure and carries on.
    FAIL() << "no ball left on the board to explode";
}

// The counter shows the balls after the one in the barrel once the shooter has filled its box and barrel,
// after every shot and every refill, and the warning names the same number: a refill never makes the next
// shot look free.
TEST(RemainedBallsDisplayTest, TheCounterShowsTheBallsAfterTheBarrelBallThroughAWholeGame) {
    enum class Act { Shoot, Coin, Explode, Refill };
    struct Step {
        const char* what;
        Act act;
        int amount; // shots, or the explosion's score, or the balls of a refill
        int counter;
        const char* warning; // nullptr: hidden
    };
    // The rows form one continuous game, each starting from the state the row before left, so
    // inserting or moving a row changes the expected counters after it. An empty shooter puts the
    // first refilled ball into the barrel, where it is not counted: a coin of 1 then leaves the
    // counter at 0, and an explosion of 5 gives 4. With a ball already in the barrel the same
    // explosion gives 5.
    const Step steps[] = {
        {"a coin with the box full", Act::Coin, 1, 3, "Only 3 balls left!!"},
        {"the next shot lowers it", Act::Shoot, 1, 2, "Only 2 balls left!!"},
        {"an explosion with the box full", Act::Explode, 5, 7, nullptr},
        {"the next shot lowers it", Act::Shoot, 1, 6, nullptr},
        {"down to one after the barrel", Act::Shoot, 5, 1, "Only 1 ball left!!"},
        {"the last ball moves into the barrel", Act::Shoot, 1, 0, nullptr},
        {"an explosion with the last ball in the barrel", Act::Explode, 5, 5, "Only 5 balls left!!"},
        {"the next shot lowers it", Act::Shoot, 1, 4, "Only 4 balls left!!"},
        {"the last ball again", Act::Shoot, 4, 0, nullptr},
        {"the last shot", Act::Shoot, 1, 0, nullptr},
        {"a coin revives the empty shooter", Act::Coin, 1, 0, nullptr},
        {"a coin with the last ball in the barrel", Act::Coin, 1, 1, "Only 1 ball left!!"},
        {"the next shot lowers it", Act::Shoot, 1, 0, nullptr},
        {"the last shot", Act::Shoot, 1, 0, nullptr},
        {"an explosion revives the empty shooter", Act::Explode, 5, 4, "Only 4 balls left!!"},
        {"a refill up to the queue's bound", Act::Refill, 5000, MaxAmmo + 1, nullptr},
        {"a refill with the queue full", Act::Refill, 5, MaxAmmo + 1, nullptr},
        {"the next shot lowers it", Act::Shoot, 1, MaxAmmo, nullptr},
    };
    // No coins and no explosions but the test's own, three balls to start with.
    MainScene scene(R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 3},
                        "coinSpawnerSetting": {"spawnRate": 0}})");
    Engine::Text& counter = *scene.Find<RemainedBallsDisplay>()->remainedBallsText;
    Engine::Text& warning = *scene.Find<RunningOutOfBallsWarning>()->warningDisplayText;
    auto& shooter = scene.Shooter();
    // Builds the expected markup, with zero as the special red form, so the table can hold plain
    // numbers.
    const auto counterText = [](int count) {
        return count == 0 ? std::string("<color=red><size=25>x</size>0</color>")
                          : "<size=25>x</size>" + std::to_string(count);
    };
    scene.StartGame();
    // Of the three starting balls one is in the barrel, which leaves 2 to count; that is already
    // within the warning's range.
    EXPECT_EQ(counter.GetText(), counterText(2)) << "the first load: barrel, box and one more";
    EXPECT_EQ(warning.GetText(), "Only 2 balls left!!");

    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.act) {
        case Act::Shoot:
            // One ball at a time, each waiting for the shooter to be ready again, so box and
            // barrel are refilled between shots.
            for (int i = 0; i < step.amount; ++i)
                ASSERT_TRUE(scene.ShootWhenReady());
            break;
        case Act::Coin:
            CollectACoin(scene);
            break;
        case Act::Explode:
            ExplodeABoardBall(scene, step.amount);
            break;
        case Act::Refill:
            shooter.AddAmmos(step.amount);
            break;
        }
        // Coins, explosions and refills run no frame before this check, so the counter has to be
        // up to date as soon as the call returns.
        EXPECT_EQ(counter.GetText(), counterText(step.counter));
        // What the player holds beside the barrel ball, once the box has been filled.
        const int held = shooter.RemainedAmmo() + (shooter.NextBall() ? 1 : 0);
        // Computes the number from the shooter's state, independently of any text. If this fails
        // together with the counter check, suspect the table or the shooter before the display.
        EXPECT_EQ(held, step.counter) << "the table itself is wrong";
        EXPECT_EQ(Shown(warning), step.warning != nullptr);
        // The words are compared only while the warning is visible; a hidden warning may keep its
        // old text.
        if (step.warning) {
            EXPECT_EQ(warning.GetText(), step.warning);
        }
    }
}

TEST(RunningOutOfBallsWarningTest, TheWarningShowsFromOneBallUpToItsRange) {
    struct Case {
        int range, remained;
        const char* text; // nullptr: hidden
    };
    // Both ends of the range matter: a count equal to the range still warns, one above it does
    // not, and zero or less hides the warning. One ball takes the singular.
    const Case cases[] = {
        {5, 6, nullptr},
        {5, 5, "Only 5 balls left!!"},
        {5, 2, "Only 2 balls left!!"},
        {5, 1, "Only 1 ball left!!"},
        {5, 0, nullptr},
        {5, -3, nullptr},
        {1, 2, nullptr},
        {1, 1, "Only 1 ball left!!"},
        {10, 10, "Only 10 balls left!!"},
    };
    MainScene scene;
    auto& warning = *scene.Find<RunningOutOfBallsWarning>();
    Engine::Text& text = *warning.warningDisplayText;
    for (const Case& c : cases) {
        warning.warningRange = c.range;
        text.SetText("before");
        // Each case starts in the opposite state to the expected one, visible if it should end
        // hidden and the reverse. An update that did nothing would therefore fail every case.
        text.GetGameObject().SetActive(c.text == nullptr);
        warning.UpdateWarningDisplay(c.remained);
        EXPECT_EQ(Shown(text), c.text != nullptr) << "range " << c.range << ", remaining " << c.remained;
        if (c.text) {
            EXPECT_EQ(text.GetText(), c.text);
        }
    }
}

TEST(RunningOutOfBallsWarningTest, ShotsAndRefillsDriveTheWarning) {
    MainScene scene;
    auto& warning = *scene.Find<RunningOutOfBallsWarning>();
    Engine::Text& text = *warning.warningDisplayText;
    scene.StartGame();
    EXPECT_FALSE(Shown(text));
    auto& shooter = scene.Shooter();
    int announced = -1;
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle(
        [&](MainGame::Balls::Ball&, int remained) { announced = remained; });
    shooter.OnABallWasShot.Add(shotHandle);
    // The starting -1 lets the loop begin, and it ends on the shot that announces exactly 3. The
    // assertion inside leaves the test if a shot cannot be made, so the loop does not spin on a
    // stuck shooter.
    while (announced != 3) {
        ASSERT_TRUE(scene.ShootWhenReady());
        EXPECT_EQ(Shown(text), announced <= 5) << "after a shot announcing " << announced;
    }
    shooter.OnABallWasShot.Remove(shotHandle);
    EXPECT_EQ(text.GetText(), "Only 3 balls left!!");
    // Three balls and four more make 7, above the range of 5.
    shooter.AddAmmos(4);
    EXPECT_FALSE(Shown(text)) << "a refill above the range hides it";
}

TEST(AddedMoreBallsDisplayTest, TheFirstRefillIsSwallowedAndLaterOnesShowPlusTheCount) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::Text& notice = *display.addedMoreBallsText;
    // The text the scene was built with. Finding it unchanged after the start shows that the first
    // load did not even write to the hidden notice.
    const std::string authored = notice.GetText();
    scene.StartGame();
    // The flag is set once the initial load has been swallowed; from then on refills are
    // announced.
    EXPECT_TRUE(display.InitBoardFlag());
    EXPECT_FALSE(Shown(notice)) << "the initial load is not announced";
    EXPECT_EQ(notice.GetText(), authored);

    scene.Shooter().AddAmmos(3);
    EXPECT_TRUE(Shown(notice));
    EXPECT_EQ(notice.GetText(), "+3");
}

TEST(AddedMoreBallsDisplayTest, ARefillWhileShownReplacesTheTextAndTheFirstTimerStillHidesIt) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::Text& notice = *display.addedMoreBallsText;
    // Read from the component, so the test follows whatever delay the scene sets.
    const float delay = notice.GetComponent<MainGame::Feedback::SelfDestruction>()->DestructionDelayTime();
    scene.StartGame();
    const double shownAt = Engine::Time::GameTime();
    scene.Shooter().AddAmmos(2);
    scene.RunSeconds(delay * 0.5);
    // The second refill comes halfway through the first showing: it must change the words without
    // restarting the timer.
    scene.Shooter().AddAmmos(5);
    EXPECT_EQ(notice.GetText(), "+5");
    // The limit is generous on purpose. A timer restarted by the second refill would hide the
    // notice after 1.5 delays, which passes this wait and is then caught by the time check below.
    ASSERT_TRUE(scene.RunUntil([&] { return !Shown(notice); }, delay * 2.0));
    EXPECT_NEAR(Engine::Time::GameTime() - shownAt, delay, 2.0 * scene.app.FixedFrameDuration())
        << "hidden by the timer of the first showing";
}

// With the queue at its bound a refill adds no ball: no notice, no refill sound, no pop of the counter.
TEST(AddedMoreBallsDisplayTest, ARefillOfNoBallIsSilent) {
    MainScene scene;
    Engine::Text& notice = *scene.Find<AddedMoreBallsDisplay>()->addedMoreBallsText;
    Engine::Text& counter = *scene.Find<RemainedBallsDisplay>()->remainedBallsText;
    auto& pop = *counter.GetComponent<MainGame::Feedback::TextPop>();
    auto& shooter = scene.Shooter();
    // A copy still playing would hide a second request.
    Framework::SoundManager::Instance()->newAmmunition.maxSimultaneous = 100000;
    scene.StartGame();
    // Far more than the queue can take, so it ends exactly at its bound.
    shooter.AddAmmos(5000);
    ASSERT_EQ(shooter.RemainedAmmo(), MaxAmmo);
    // The filling refill shows the notice and pops the counter itself. Both must be over first, or
    // their remains would be mistaken for a reaction to the refill under test.
    ASSERT_TRUE(scene.RunUntil([&] { return !Shown(notice) && !pop.Popping(); }, 5.0));
    const std::string noticeBefore = notice.GetText(), counterBefore = counter.GetText();
    const int soundsBefore = scene.Audio().PlayCount("newAmmunition");
    int refills = 0;
    // Counts the event itself: the refill of no ball must not raise it, which is what keeps its
    // listeners quiet.
    Engine::Handler<int, int> refillHandle([&](int, int) { ++refills; });
    shooter.OnMoreBallsAdded.Add(refillHandle);

    shooter.AddAmmos(5);
    EXPECT_EQ(refills, 0);
    EXPECT_FALSE(Shown(notice));
    EXPECT_EQ(notice.GetText(), noticeBefore);
    EXPECT_EQ(counter.GetText(), counterBefore);
    EXPECT_FALSE(pop.Popping());
    // A frame passes before counting, so that a sound started only during the frame's update would
    // be noticed too.
    scene.RunFrames(1);
    EXPECT_EQ(scene.Audio().PlayCount("newAmmunition"), soundsBefore);
    shooter.OnMoreBallsAdded.Remove(refillHandle);
}

TEST(AddedMoreBallsDisplayTest, ValidationAddsAMissingSelfDestructionWithAWarning) {
    MainScene scene;
    auto& display = *scene.Find<AddedMoreBallsDisplay>();
    Engine::LogCapture log;
    // Called directly, as nothing else in the test triggers validation.
    display.OnValidate();
    EXPECT_TRUE(log.Lines().empty()) << "the scene's notice already has one";

    Engine::GameObject& bare = Engine::Scene::Current()->CreateGameObject("bare");
    // A text on an object without a SelfDestruction, the case that validation has to repair.
    display.addedMoreBallsText = &bare.AddComponent<Engine::Text>();
    display.OnValidate();
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"A SelfDestruction component was added into the "
                                       "addedMoreBallsText gameObject. Please set the value on it."});
    auto* added = bare.GetComponent<MainGame::Feedback::SelfDestruction>();
    ASSERT_NE(added, nullptr);
    // The added component must hide the notice and not destroy it, since later refills show the
    // same object again.
    EXPECT_EQ(added->GetDestructionType(), MainGame::Feedback::SelfDestruction::DestructionType::Hide);
    EXPECT_EQ(added->DestructionDelayTime(), 5.0f);

    display.addedMoreBallsText = nullptr;
    display.OnValidate();
    // The capture still holds the earlier warning, so a count of 1 means that this call added
    // none.
    EXPECT_EQ(log.Warnings().size(), 1u) << "without a text there is nothing to check";
}

} // namespace
