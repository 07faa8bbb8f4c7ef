/*
 * Builds the main scene from top to bottom and connects its components by plain pointers, so the
 * order of construction is the order in which those pointers come to exist. The installer comes
 * before the board and the camera shaker, the board before the HUD, feedback and sounds, and the
 * menu before the shop. RegisterMainScene loads the settings a single time and registers a
 * function that runs BuildMainScene on them at every load. The helpers BuildHud and BuildShell
 * return the one component the rest of the wiring still needs.
 */
#include "content/scenes/MainScene.h"

#include "content/board/BoardBuilder.h"
#include "content/coins/CoinTemplate.h"
#include "content/menu/GameMenu.h"
#include "content/scenes/FeedbackBuilder.h"
#include "content/scenes/GameLayers.h"
#include "content/settings/GamePlayAsset.h"
#include "content/shop/ShopCarouselBuilder.h"
#include "content/sounds/GameSounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "framework/menu/SaveFailureNotice.h"
#include "game/coins/CoinSpawner.h"
#include "game/feedback/AddedMoreBallsDisplay.h"
#include "game/feedback/CameraShaker.h"
#include "game/feedback/HapticFeedback.h"
#include "game/feedback/RemainedBallsDisplay.h"
#include "game/feedback/RunningOutOfBallsWarning.h"
#include "game/feedback/ScoreUpdater.h"
#include "game/feedback/SelfDestruction.h"
#include "game/feedback/SoundEffectPlayer.h"
#include "game/flow/AndroidBackButtonHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePauseMenu.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "game/flow/ScreenAwake.h"
#include "game/flow/TimeScalePause.h"
#include "game/settings/MainSceneInstaller.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;

namespace {

// Creates the text under `parent` in a box 300 wide and one and a half font sizes high, so size 40
// gives a height of 60. No string is set here; callers pass the returned text to the component
// that will write it.
Engine::Text& HudText(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                      const Vector2& anchor, const Vector2& offset, float size, const Engine::Color& color) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    Engine::Text& text = object.AddComponent<Engine::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(true);
    text.SetSize({300.0f, size * 1.5f});
    text.SetAnchor(anchor, offset);
    return text;
}

// Returns the ammunition text because BuildMainScene hands the same widget on to FeedbackBuilder.
Engine::Text& BuildHud(Engine::Scene& scene, const BoardParts& board) {
    GameObject& hud = scene.CreateGameObject("HUD");
    Engine::Transform& root = hud.GetTransform();

    Engine::Text& remained = HudText(scene, root, "RemainedBallsText", {0.5f, 0.0f}, {0.0f, 150.0f}, 40.0f,
                                     Engine::Color::White());
    auto& remainedDisplay = hud.AddComponent<MainGame::Feedback::RemainedBallsDisplay>();
    remainedDisplay.remainedBallsText = &remained;
    remainedDisplay.ballShooter = board.shooter;
    remainedDisplay.boardStateHandler = board.boardState;

    Engine::Text& added = HudText(scene, root, "AddedMoreBallsText", {0.5f, 0.0f}, {90.0f, 190.0f}, 34.0f,
                                  Engine::Color::FromHex(0x7cf29a));
    // The timer sits on the text's own object, so hiding after 1.2 takes away this notice and not
    // the HUD. The type must stay Hide: addedDisplay keeps a pointer to the text for later
    // refills.
    auto& notice = added.GetGameObject().AddComponent<MainGame::Feedback::SelfDestruction>();
    notice.SetDestructionType(MainGame::Feedback::SelfDestruction::DestructionType::Hide);
    notice.SetDestructionDelayTime(1.2f);
    // The notice starts hidden. The component that shows it is on `hud`, which stays active, and
    // not on the object switched off here.
    added.GetGameObject().SetActive(false);
    auto& addedDisplay = hud.AddComponent<MainGame::Feedback::AddedMoreBallsDisplay>();
    addedDisplay.ballShooter = board.shooter;
    addedDisplay.addedMoreBallsText = &added;

    // Below the ball counter: above it the warning would cover the ammunition box on the board.
    Engine::Text& warning = HudText(scene, root, "WarningText", {0.5f, 0.0f}, {0.0f, 95.0f}, 30.0f,
                                    Engine::Color::FromHex(0xffb74d));
    // Hidden until needed; as with the refill notice, the component that controls it lives on the
    // active `hud`.
    warning.GetGameObject().SetActive(false);
    auto& warningDisplay = hud.AddComponent<MainGame::Feedback::RunningOutOfBallsWarning>();
    warningDisplay.ballShooter = board.shooter;
    warningDisplay.warningDisplayText = &warning;
    warningDisplay.warningRange = 5;

    hud.AddComponent<MainGame::Feedback::ScoreUpdater>();
    return remained;
}

// The panel is a child that starts inactive, while the three components sit on `shell` itself,
// which stays active and can bring the panel back. The back key handler is returned unfinished:
// the menu does not exist yet, so the caller sets its menuLayer.
MainGame::Flow::AndroidBackButtonHandler& BuildShell(Engine::Scene& scene) {
    GameObject& shell = scene.CreateGameObject("Shell");
    GameObject& panel = scene.CreateGameObject("PausePanel", &shell.GetTransform());
    Engine::Image& shade = panel.AddComponent<Engine::Image>();
    shade.SetShape(Engine::ImageShape::Panel);
    shade.SetColor(Engine::Color(0.05f, 0.08f, 0.12f, 0.8f));
    shade.SetFillsScreen(true);
    // Together with filling the screen, this lets the shade receive pointer hits anywhere while
    // the panel is shown.
    shade.SetRaycastTarget(true);
    GameObject& label = scene.CreateGameObject("PausedText", &panel.GetTransform());
    Engine::Text& paused = label.AddComponent<Engine::Text>();
    paused.SetText("Paused");
    paused.SetFontSize(48.0f);
    paused.SetBold(true);
    paused.SetSize({400.0f, 80.0f});
    paused.SetAnchor({0.5f, 0.5f});
    // Switching off the panel hides its child text as well.
    panel.SetActive(false);

    shell.AddComponent<MainGame::Flow::GamePauseMenu>().SetPausePanel(&panel);
    shell.AddComponent<MainGame::Flow::TimeScalePause>();
    return shell.AddComponent<MainGame::Flow::AndroidBackButtonHandler>();
}

} // namespace

void BuildMainScene(Engine::Scene& scene,
                    const std::shared_ptr<const MainGame::Settings::GamePlaySetting>& settings) {
    GameLayers::Define();

    scene.CreateGameObject("GameManager").AddComponent<MainGame::Flow::GameManager>();

    GameObject& services = scene.CreateGameObject("Services");
    services.AddComponent<Framework::ScoreKeeper>();
    services.AddComponent<Framework::CoinWallet>();
    GameSounds::Get().Fill(services.AddComponent<Framework::SoundManager>());

    auto& installer =
        scene.CreateGameObject("MainSceneInstaller").AddComponent<MainGame::Settings::MainSceneInstaller>();
    // Set before the shaker, the board and the coin spawner receive the installer, so none of them
    // meets it without settings.
    installer.SetGamePlaySetting(settings);

    Engine::Camera& camera = BoardBuilder::BuildCamera(scene);
    auto& shaker = scene.CreateGameObject("CameraShaker").AddComponent<MainGame::Feedback::CameraShaker>();
    shaker.mainSceneInstaller = &installer;
    shaker.cameraTransform = &camera.GetTransform();

    // The parts returned here are the link to the rest of the scene: the shooter and the board
    // state are passed to the HUD, the sounds and the phone feedback below.
    const BoardParts board = BoardBuilder::Build(scene, installer);
    board.board->AddComponent<MainGame::Coins::CoinSpawner>().mainSceneInstaller = &installer;

    Engine::Text& ammoText = BuildHud(scene, board);
    FeedbackBuilder::Build(scene, board, installer, ammoText);

    auto& sounds =
        scene.CreateGameObject("SoundEffects").AddComponent<MainGame::Feedback::SoundEffectPlayer>();
    sounds.ballShooter = board.shooter;
    sounds.boardStateHandler = board.boardState;
    GameObject& phone = scene.CreateGameObject("PhoneFeedback");
    phone.AddComponent<MainGame::Feedback::HapticFeedback>().boardStateHandler = board.boardState;
    phone.AddComponent<MainGame::Flow::ScreenAwake>().boardStateHandler = board.boardState;

    MainGame::Flow::AndroidBackButtonHandler& backKey = BuildShell(scene);
    Framework::MenuLayer& menu = AddGameMenu(scene);
    // Closes the link BuildShell left open, now that the menu exists.
    backKey.menuLayer = &menu;
    // Without a ball-set manager there is nothing to sell, so no carousel is built and the menu's
    // shopScreen is not set here.
    if (board.ballSetManager) {
        ShopCarouselOptions shopOptions;
        shopOptions.mainCamera = &camera;
        // The shop and the menu need each other: the carousel takes the coin widget of the menu's
        // shop frame, and the menu then takes the finished screen. This is why the menu is built
        // first.
        shopOptions.frameCoins = menu.GetWidgets().shopCoins.Get();
        menu.shopScreen = BuildShopCarousel(scene, *board.ballSetManager, shopOptions).screen;
    }
    // Last, so that it is drawn over every screen.
    Framework::SaveFailureNotice::Build(scene);
}

// The file is read during this call and not in the registered function, so a later change to it
// does not reach scene loads that follow.
void RegisterMainScene(Engine::Application& application, const std::filesystem::path& settingsFile,
                       std::function<void(Engine::Scene&)> extra) {
    std::shared_ptr<MainGame::Settings::GamePlaySetting> settings = GamePlayAsset::Load(settingsFile);
    // Must happen while the settings are still held through a non-const pointer.
    settings->SetCoinTemplate(&CoinTemplate::Get());
    // Moving gives up the mutable handle, so from here on this code can reach the settings for
    // reading alone.
    std::shared_ptr<const MainGame::Settings::GamePlaySetting> shared = std::move(settings);
    // Both captures are copies, because the function runs after this call has returned. The shared
    // pointer keeps the settings alive between loads.
    application.RegisterScene(MainSceneName, [shared, extra](Engine::Scene& scene) {
        BuildMainScene(scene, shared);
        // `extra` is empty by default, and calling an empty std::function would throw.
        if (extra)
            extra(scene);
    });
}

} // namespace Content
