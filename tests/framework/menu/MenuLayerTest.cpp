// The menu layer, headless, in a scene with the game manager and the framework services: the buttons
// drive the game, the screens follow its state, pausing stops game time, settings switch and persist.

#include "content/menu/GameMenu.h"
#include "content/sounds/GameSounds.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/prefs/Preferences.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "framework/menu/CameraMotionFilter.h"
#include "framework/menu/MenuSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePauseMenu.h"
#include "game/flow/PlayerController.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace Engine;
using Framework::MenuLayer;
using Framework::MenuPhase;

namespace {

class MenuTest : public Tests::SceneFixture {
protected:
    MenuTest() {
        // This runs at each load of the scene, the reload after a restart included, so every round
        // gets new components while the fixture and its shopCalls stay the same.
        app.RegisterScene("Main", [this](Scene& scene) {
            auto& services = scene.CreateGameObject("Services");
            services.AddComponent<Framework::ScoreKeeper>();
            services.AddComponent<Framework::CoinWallet>();
            Content::GameSounds::Get().Fill(services.AddComponent<Framework::SoundManager>());
            scene.CreateGameObject("GameManager").AddComponent<MainGame::Flow::GameManager>();
            scene.CreateGameObject("PauseMenu").AddComponent<MainGame::Flow::GamePauseMenu>();
            Content::AddGameMenu(scene, [this](bool shown) { shopCalls.push_back(shown); });
        });
        app.LoadScene("Main");
        Frames(2);
    }
    // Looked up on each call because a restart replaces the scene, and a reference kept from
    // before it would point at a destroyed menu.
    MenuLayer& Menu() const { return *app.ActiveScene()->FindObjectOfType<MenuLayer>(); }
    const MenuLayer::Widgets& W() const { return Menu().GetWidgets(); }
    // A null widget counts as not shown. An expectation that something is hidden therefore holds
    // for an unset reference too, while one that it is shown fails without a crash.
    static bool Shown(const Widget* widget) { return widget && widget->IsActiveAndEnabled(); }

    /// Taps a button where it is drawn, as a player would.
    void Tap(const Ref<Button>& button) {
        // A failed ASSERT leaves only this helper and the test goes on after it; what it prevents
        // is a tap at the position of a hidden or missing button.
        ASSERT_TRUE(Shown(button.Get())) << "the button is not on screen";
        driver.Tap(button.Get()->ScreenCenter());
        Frames(1);
    }

    Application& app = App();
    InputDriver driver{app};
    std::vector<bool> shopCalls;
};

TEST_F(MenuTest, OneGameFromTitleToGameOverAndRestart) {
    EXPECT_EQ(Menu().Phase(), MenuPhase::Title);
    EXPECT_TRUE(Shown(W().play.Get()));
    EXPECT_FALSE(Shown(W().score.Get()));
    const int gamesBefore = MainGame::Flow::GameManager::GameCount();
    EXPECT_EQ(W().gamesPlayed.Get()->GetText(), "Games played " + std::to_string(gamesBefore));

    Tap(W().play);
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Playing);
    EXPECT_EQ(Menu().Phase(), MenuPhase::Playing);
    EXPECT_FALSE(Shown(W().play.Get()));
    EXPECT_TRUE(Shown(W().pause.Get()));

    // The best score is read before adding, so the new score beats it by 7 whatever it was: a best
    // of 0 gives a score of 7, a best of 20 gives 27.
    const int best = Framework::ScoreKeeper::Instance()->BestScore();
    Framework::ScoreKeeper::Instance()->Add(best + 7);
    Frames(1);
    EXPECT_EQ(W().score.Get()->GetText(), std::to_string(best + 7));

    MainGame::Flow::GameManager::Instance()->GameOver();
    Frames(1);
    EXPECT_EQ(Menu().Phase(), MenuPhase::Over);
    EXPECT_FALSE(Shown(W().score.Get()));
    EXPECT_EQ(W().finalScore.Get()->GetText(), std::to_string(best + 7));
    EXPECT_EQ(W().finalBest.Get()->GetText(), "Best <color=#ffd54a>" + std::to_string(best + 7) + "</color>");
    EXPECT_TRUE(Shown(W().newBest.Get()));

    Tap(W().restart);
    Frames(15); // 0.2 s of game time, then the reload
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Playing)
        << "a restart goes straight to play";
    EXPECT_EQ(Menu().Phase(), MenuPhase::Playing);
    EXPECT_TRUE(Shown(W().score.Get()));
    EXPECT_EQ(W().score.Get()->GetText(), "0");
    // One game finished and a second one begun add one to the count, not two.
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), gamesBefore + 1);
}

TEST_F(MenuTest, TheGameOverScreenShowsTheCoinsThatGameEarnedBesideItsScore) {
    // Before the game the balance rises by 50 and falls by 20. Its change since the start of the
    // scene would be 37 at the end, while the change since play is 3 + 4 = 7.
    auto& wallet = *Framework::CoinWallet::Instance();
    wallet.Add(50);
    ASSERT_TRUE(wallet.Remove(20)) << "spent in the shop before the game: not the game's";
    Tap(W().play);
    wallet.Add(3);
    Tap(W().pause);
    Tap(W().resume); // a pause is still the same game
    wallet.Add(4);
    MainGame::Flow::GameManager::Instance()->GameOver();
    Frames(1);
    ASSERT_EQ(Menu().Phase(), MenuPhase::Over);
    EXPECT_TRUE(Shown(W().finalCoins.Get()));
    EXPECT_EQ(W().finalCoins.Get()->GetText(), "+7");
    // Beside the score: on its row, not over it.
    const Text& score = *W().finalScore.Get();
    const Text& coins = *W().finalCoins.Get();
    EXPECT_NEAR(coins.ScreenCenter().y, score.ScreenCenter().y, 1.0f);
    EXPECT_GE(coins.ScreenCenter().x - coins.ScreenHalfSize().x,
              score.ScreenCenter().x + score.ScreenHalfSize().x);

    // The next game counts its own coins only; one that collects none says so.
    for (const int collected : {2, 0}) {
        Tap(W().restart);
        Frames(15);
        ASSERT_EQ(Menu().Phase(), MenuPhase::Playing);
        // The wallet is fetched anew since the reference taken at the top belongs to the scene the
        // restart replaced. A total carried over from the first game would show +9 here instead of
        // +2.
        Framework::CoinWallet::Instance()->Add(collected);
        MainGame::Flow::GameManager::Instance()->GameOver();
        Frames(1);
        EXPECT_EQ(W().finalCoins.Get()->GetText(), std::string("+").append(std::to_string(collected)));
    }
}

TEST_F(MenuTest, NoNewBestNoticeWhenTheBestStands) {
    // Sets a best that the game does not reach: from a stored best of 0 this makes it 10, and the
    // score of 1 that follows the reset stays below it.
    Framework::ScoreKeeper::Instance()->Add(Framework::ScoreKeeper::Instance()->BestScore() + 10);
    Tap(W().play);
    Framework::ScoreKeeper::Instance()->Reset();
    Framework::ScoreKeeper::Instance()->Add(1);
    MainGame::Flow::GameManager::Instance()->GameOver();
    Frames(1);
    EXPECT_FALSE(Shown(W().newBest.Get()));
}

TEST_F(MenuTest, PauseStopsGameTimeUntilResume) {
    Tap(W().play);
    Tap(W().pause);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Menu().PausedByPlayer());
    EXPECT_TRUE(Shown(W().resume.Get()));
    EXPECT_FALSE(Shown(W().pause.Get()));
    // Frames go on running while paused, as the tap on resume needs them, but at a time scale of 0
    // they add nothing to game time, so the exact comparison holds.
    const double frozen = Time::GameTime();
    Frames(5);
    EXPECT_EQ(Time::GameTime(), frozen);

    Tap(W().resume);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(W().resume.Get()));
    EXPECT_TRUE(Shown(W().pause.Get()));
}

TEST_F(MenuTest, HomeFromThePausePanelReturnsToTheTitleWithTimeRunning) {
    Tap(W().play);
    Tap(W().pause);
    Tap(W().pauseHome);
    Frames(2);
    // The time scale is static and does not belong to the scene, so a pause left in force would
    // freeze the title and the next game.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Prepare);
    EXPECT_EQ(Menu().Phase(), MenuPhase::Title);
    EXPECT_TRUE(Shown(W().play.Get()));
}

TEST_F(MenuTest, LosingFocusShowsTheSamePausePanel) {
    Tap(W().play);
    app.NotifyFocus(false);
    // No frame runs between the notification and the check: the panel has to open and close within
    // NotifyFocus itself.
    EXPECT_TRUE(Shown(W().resume.Get()));
    app.NotifyFocus(true);
    EXPECT_FALSE(Shown(W().resume.Get()));
}

TEST_F(MenuTest, ThePlayersOwnPauseOutlastsAFocusLossAndAnApplicationPause) {
    Tap(W().play);
    Tap(W().pause);
    for (const bool viaPause : {false, true}) {
        SCOPED_TRACE(viaPause ? "application pause" : "focus loss");
        // The two flags have opposite senses: true means paused for NotifyPause, but focused for
        // NotifyFocus. Each round thus leaves the application on the first line and returns on the
        // second.
        viaPause ? app.NotifyPause(true) : app.NotifyFocus(false);
        viaPause ? app.NotifyPause(false) : app.NotifyFocus(true);
        Frames(1);
        // Coming back must lift only the pause that leaving caused, so the time scale stays 0
        // until the player taps resume.
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_TRUE(Menu().PausedByPlayer());
        EXPECT_TRUE(Shown(W().resume.Get()));
        EXPECT_FALSE(Shown(W().pause.Get()));
    }
    Tap(W().resume);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(MenuTest, SettingsSwitchSoundMusicMotionAndSymbolsAndPersistThem) {
    Tap(W().settings);
    ASSERT_TRUE(Shown(W().soundToggle.Get()));
    EXPECT_EQ(W().soundToggle.Get()->Label(), "Sound effects: On");
    Tap(W().soundToggle);
    Tap(W().musicToggle);
    Tap(W().motionToggle);
    EXPECT_EQ(W().symbolsToggle.Get()->Label(), "Symbols on balls: Off");
    Tap(W().symbolsToggle);
    EXPECT_TRUE(Framework::MenuSettings::SymbolsOnBalls());
    EXPECT_EQ(Preferences::GetInt(Framework::MenuSettings::SymbolsOnBallsKey), 1);
    EXPECT_EQ(W().symbolsToggle.Get()->Label(), "Symbols on balls: On");
    EXPECT_FALSE(Framework::SoundManager::Instance()->SoundOn());
    EXPECT_FALSE(Framework::SoundManager::Instance()->MusicOn());
    EXPECT_TRUE(Framework::MenuSettings::ReducedMotion());
    EXPECT_EQ(Preferences::GetInt(Framework::MenuSettings::ReducedMotionKey), 1);
    EXPECT_EQ(W().soundToggle.Get()->Label(), "Sound effects: Off");
    EXPECT_EQ(W().musicToggle.Get()->Label(), "Music: Off");
    EXPECT_EQ(W().motionToggle.Get()->Label(), "Reduced motion: On");

    Tap(W().settingsClose);
    EXPECT_FALSE(Shown(W().soundToggle.Get()));
    EXPECT_TRUE(Shown(W().play.Get()));
    Framework::MenuSettings::SetSymbolsOnBalls(false);
}

TEST_F(MenuTest, ShopShowsTheCarouselAndBackHidesIt) {
    Framework::CoinWallet::Instance()->Add(25);
    Tap(W().shop);
    EXPECT_EQ(shopCalls, std::vector<bool>{true});
    EXPECT_FALSE(Shown(W().play.Get()));
    EXPECT_EQ(W().shopCoins.Get()->GetText(), std::to_string(Framework::CoinWallet::Instance()->Balance()));
    Tap(W().shopBack);
    EXPECT_EQ(shopCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Shown(W().play.Get()));
}

TEST_F(MenuTest, ATextShowsItsNewValueInTheFrameItChanges) {
    struct ChangeCase {
        const char* name;
        std::function<void()> change;
        std::function<std::string(const MenuLayer::Widgets&)> shown;
        std::string shows;
    };
    // The cases run in this order on one scene: the direct write sets 41, the counted game makes
    // it 42, and emptying the store comes last because it wipes what the others wrote. No case
    // opens a screen, so the score and the symbols toggle must stay current even while hidden.
    const ChangeCase cases[] = {
        {"the score", [] { Framework::ScoreKeeper::Instance()->Add(7); },
         [](const MenuLayer::Widgets& w) { return w.score.Get()->GetText(); }, "7"},
        {"the games played, written to the store",
         [] { Preferences::SetInt(Framework::ScoreKeeper::GamesPlayedKey, 41); },
         [](const MenuLayer::Widgets& w) { return w.gamesPlayed.Get()->GetText(); }, "Games played 41"},
        {"the games played, counted", [] { Framework::ScoreKeeper::Instance()->CountGame(); },
         [](const MenuLayer::Widgets& w) { return w.gamesPlayed.Get()->GetText(); }, "Games played 42"},
        {"the coin balance", [] { Framework::CoinWallet::Instance()->Add(5); },
         [](const MenuLayer::Widgets& w) { return w.titleCoins.Get()->GetText(); }, "5"},
        {"a setting", [] { Framework::MenuSettings::SetSymbolsOnBalls(true); },
         [](const MenuLayer::Widgets& w) { return w.symbolsToggle.Get()->Label(); }, "Symbols on balls: On"},
        {"the store emptied", [] { Preferences::DeleteAll(); },
         [](const MenuLayer::Widgets& w) { return w.gamesPlayed.Get()->GetText(); }, "Games played 0"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Quiet frames come first, so that a refresh still due from the previous case cannot pass
        // for the reaction to this change.
        Frames(2);
        c.change();
        Frames(1);
        EXPECT_EQ(c.shown(W()), c.shows);
    }
}

/// A scene of a stand-in and a camera whose motion filter follows it, loaded and run for one frame.
std::pair<Transform*, Transform*> LoadFilteredCamera(Application& app, const Engine::Vector3& standInAt,
                                                     const Engine::Vector3& cameraAt) {
    // The scene builder fills these through references to locals, so the scene has to be built
    // before this function returns and must not be loaded again afterwards.
    Transform* standIn = nullptr;
    Transform* camera = nullptr;
    app.RegisterScene("Camera", [&](Scene& scene) {
        standIn = &scene.CreateGameObject("StandIn").GetTransform();
        standIn->SetPosition(standInAt);
        auto& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.GetTransform().SetPosition(cameraAt);
        cameraObject.AddComponent<Framework::CameraMotionFilter>().source = standIn;
        camera = &cameraObject.GetTransform();
    });
    app.LoadScene("Camera");
    app.RunFrame(0.02f);
    return {standIn, camera};
}

TEST(CameraMotionFilter, TheCameraFollowsTheShakeUnlessMotionIsReduced) {
    Application app;
    const auto [standIn, camera] = LoadFilteredCamera(app, {1.0f, 10.0f, -4.0f}, {1.0f, 10.0f, -4.0f});
    standIn->SetPosition({1.3f, 10.0f, -4.2f});
    app.RunFrame(0.02f);
    EXPECT_NEAR(camera->Position().x, 1.3f, 1e-5f);
    EXPECT_NEAR(camera->Position().z, -4.2f, 1e-5f);

    Framework::MenuSettings::SetReducedMotion(true);
    standIn->SetPosition({0.6f, 10.0f, -4.0f});
    app.RunFrame(0.02f);
    EXPECT_NEAR(camera->Position().x, 1.0f, 1e-5f) << "held at rest";
    Framework::MenuSettings::SetReducedMotion(false);
}

TEST(CameraMotionFilter, AStillCameraFollowsTheFirstChangeOfTheStandInTheSettingOrItsOwnPlace) {
    Application app;
    const auto [standIn, camera] = LoadFilteredCamera(app, {0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, -4.0f});
    // Each change comes after a few frames in which nothing moved; the camera follows it in the next frame.
    struct ChangeCase {
        const char* name;
        std::function<void()> change;
        float x; // the camera's, after the next frame
    };
    const ChangeCase cases[] = {
        {"the stand-in moves",
         [&] {
             standIn->SetPosition({0.5f, 0.0f, 0.0f});
         },
         0.5f},
        {"reduced motion goes on", [] { Framework::MenuSettings::SetReducedMotion(true); }, 0.0f},
        {"reduced motion goes off", [] { Framework::MenuSettings::SetReducedMotion(false); }, 0.5f},
        {"something else moves the camera",
         [&] {
             camera->SetPosition({3.0f, 10.0f, -4.0f});
         },
         0.5f},
        {"the stand-in goes", [&] { Engine::DestroyImmediate(standIn->GetGameObject()); }, 0.0f},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            app.RunFrame(0.02f);
        c.change();
        app.RunFrame(0.02f);
        EXPECT_EQ(camera->Position(), Vector3(c.x, 10.0f, -4.0f));
    }
    Framework::MenuSettings::SetReducedMotion(false);
}

} // namespace
