/*
 * Connects the menu layer to the running game in both directions. Button presses travel through
 * the callbacks collected in a MenuGame to the game manager, and state changes travel back through
 * MenuStateBridge, which turns each GameState into a MenuPhase. The bridge holds the final screen
 * back while the board-clear tally is pending and asks for the state again once that tally
 * finishes. AddGameMenu also hands the menu's pause panel to the existing pause menus and reroutes
 * the camera shake, so those objects must already be in the scene.
 */
#include "content/menu/GameMenu.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/ScoreKeeper.h"
#include "framework/menu/CameraMotionFilter.h"
#include "game/feedback/CameraShaker.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePauseMenu.h"
#include "game/flow/PlayerController.h"
#include "game/settings/MainSceneInstaller.h"

namespace Content {

Framework::MenuPhase MenuStateBridge::PhaseOf(MainGame::Flow::GameState state) {
    switch (state) {
    case MainGame::Flow::GameState::Playing:
        return Framework::MenuPhase::Playing;
    case MainGame::Flow::GameState::Paused:
        return Framework::MenuPhase::Paused;
    case MainGame::Flow::GameState::PreGameOver:
        return Framework::MenuPhase::Ending;
    case MainGame::Flow::GameState::GameOver:
        return Framework::MenuPhase::Over;
    // Shares the default branch, so a state without a case of its own falls back to the title
    // screen.
    case MainGame::Flow::GameState::Prepare:
    default:
        return Framework::MenuPhase::Title;
    }
}

void MenuStateBridge::Show(MainGame::Flow::GameState state) {
    Framework::MenuLayer* layer = menu.Get();
    if (!layer)
        return;
    MainGame::Feedback::BoardClearTally* tally = boardClearTally.Get();
    // Recomputed on every call, so leaving GameOver early, by a restart for instance, clears the
    // flag and a late tally event then changes nothing.
    overWaiting = state == MainGame::Flow::GameState::GameOver && tally && tally->Pending();
    // Until the tally has counted the cleared board out, the game still shows its ending.
    layer->ShowPhase(overWaiting ? Framework::MenuPhase::Ending : PhaseOf(state));
}

void MenuStateBridge::OnEnable() {
    // The handlers are created once and kept as members, so enabling the bridge again subscribes
    // the same ones.
    if (!GameStateChangedHandle)
        GameStateChangedHandle = Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState>(
            [this](MainGame::Flow::GameState now, MainGame::Flow::GameState) { Show(now); });
    SubscribeWhileEnabled(MainGame::Flow::GameManager::GameStateChanged, GameStateChangedHandle);
    if (!OnTallyFinishedHandle)
        OnTallyFinishedHandle = Engine::Handler<>([this] {
            // Reads the manager's current state instead of assuming GameOver. Show() then checks
            // Pending() again, so the final screen appears only if the tally no longer reports
            // itself pending.
            if (overWaiting && MainGame::Flow::GameManager::Instance())
                Show(MainGame::Flow::GameManager::Instance()->GameState());
        });
    if (auto* tally = boardClearTally.Get())
        SubscribeWhileEnabled(tally->OnTallyFinished, OnTallyFinishedHandle);
}

// Covers a state that was set before the bridge subscribed, for which no event will come.
void MenuStateBridge::Start() {
    if (MainGame::Flow::GameManager::Instance())
        Show(MainGame::Flow::GameManager::Instance()->GameState());
}

namespace {

/// Camera shakes move a stand-in at the camera's place; the camera follows it unless motion is reduced.
void RouteCameraShake(Engine::Scene& scene) {
    for (MainGame::Feedback::CameraShaker* shaker :
         scene.FindObjectsOfType<MainGame::Feedback::CameraShaker>()) {
        Engine::Transform* camera = shaker->cameraTransform.Get();
        // A shaker without a camera, or one whose camera already carries a filter, keeps its
        // target.
        if (!camera || camera->GetGameObject().GetComponent<Framework::CameraMotionFilter>())
            continue;
        Engine::GameObject& standIn = scene.CreateGameObject("CameraShakeStandIn");
        standIn.GetTransform().SetPositionAndRotation(camera->Position(), camera->Rotation());
        shaker->cameraTransform = &standIn.GetTransform();
        camera->GetGameObject().AddComponent<Framework::CameraMotionFilter>().source =
            &standIn.GetTransform();
    }
}

} // namespace

Framework::MenuLayer& AddGameMenu(Engine::Scene& scene, std::function<void(bool)> showShop) {
    Framework::MenuGame game;
    // The callbacks look the manager up on each call and capture no pointer, so they do nothing
    // when there is no manager.
    game.startGame = [] {
        if (MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance())
            manager->StartGame();
    };
    game.gameOver = [] {
        if (MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance())
            manager->GameOver();
    };
    game.restartGame = [](float delay) {
        if (MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance())
            manager->RestartGame(delay);
    };
    // "Games played" counts every game the player finished, kept with the best score.
    game.gameCount = [] {
        const Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance();
        // Without a score keeper the count falls back to the game manager's own.
        return keeper ? keeper->GamesPlayed() : MainGame::Flow::GameManager::GameCount();
    };
    game.showShop = std::move(showShop);

    Framework::MenuLayer& menu = Framework::MenuLayer::Build(scene, std::move(game));
    auto& bridge = menu.GetGameObject().AddComponent<MenuStateBridge>();
    bridge.menu = &menu;
    // OnEnable subscribes to the tally only if this reference is already set, so it has to be
    // filled in before the bridge is enabled.
    if (auto tallies = scene.FindObjectsOfType<MainGame::Feedback::BoardClearTally>(); !tallies.empty())
        bridge.boardClearTally = tallies.front();
    // One pause panel for the pause button and for focus loss: the menu's, which has the way back.
    for (MainGame::Flow::GamePauseMenu* pauseMenu :
         scene.FindObjectsOfType<MainGame::Flow::GamePauseMenu>()) {
        // The former panel is hidden before the swap, while the pause menu still names it; a panel
        // that is already the menu's own is left alone.
        if (Engine::GameObject* previous = pauseMenu->PausePanel(); previous && previous != menu.PausePanel())
            previous->SetActive(false);
        pauseMenu->SetPausePanel(menu.PausePanel());
    }
    RouteCameraShake(scene);
    return menu;
}

} // namespace Content
