#include "framework/menu/MenuLayer.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "framework/menu/MenuSettings.h"

namespace Framework {

namespace {

using Engine::Button;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::ImageShape;
using Engine::Scene;
using Engine::Text;
using Engine::Vector2;

const Color blue = Color::FromHex(0x3a7bd5);
const Color green = Color::FromHex(0x3fb37f);
const Color grey = Color::FromHex(0x6f7d8c);
const Color gold = Color::FromHex(0xffd54a);
const Color panelColor = Color::FromHex(0x1d2b3a, 0.92f);
const Color muted = Color::FromHex(0xc3ccd6);

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name) {
    return scene.CreateGameObject(name, &parent.GetTransform());
}

Text& AddText(Scene& scene, GameObject& parent, const std::string& name, const std::string& value, float size,
              Vector2 anchor, Vector2 offset = Vector2(0.0f), bool bold = false,
              Color color = Color::White()) {
    Text& text = Child(scene, parent, name).AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetColor(color);
    text.SetSize({480.0f, size * 1.5f});
    text.SetAnchor(anchor, offset);
    return text;
}

Button& AddButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                  Color color, Vector2 size, Vector2 anchor, Vector2 offset = Vector2(0.0f),
                  float fontSize = 30.0f) {
    Button& button = Child(scene, parent, name).AddComponent<Button>();
    button.SetLabel(label);
    button.SetColor(color);
    button.SetSize(size);
    button.SetFontSize(fontSize);
    button.SetAnchor(anchor, offset);
    return button;
}

Image& AddPanel(Scene& scene, GameObject& parent, const std::string& name, Vector2 size, Vector2 anchor,
                Color color = panelColor) {
    Image& image = Child(scene, parent, name).AddComponent<Image>();
    image.SetShape(ImageShape::Panel);
    image.SetColor(color);
    image.SetSize(size);
    image.SetAnchor(anchor);
    // A panel keeps the pointer from reaching the board under it.
    image.SetRaycastTarget(true);
    return image;
}

Image& AddCoin(Scene& scene, GameObject& parent, Vector2 anchor, Vector2 offset) {
    Image& coin = Child(scene, parent, "Coin").AddComponent<Image>();
    coin.SetShape(ImageShape::Coin);
    coin.SetColor(Color::FromHex(0xf5c542));
    coin.SetSize({36.0f, 36.0f});
    coin.SetAnchor(anchor, offset);
    return coin;
}

std::string Golden(int value) {
    return "<color=#ffd54a>" + std::to_string(value) + "</color>";
}

void SetText(Engine::Ref<Text>& ref, const std::string& value) {
    if (Text* text = ref.Get(); text && text->GetText() != value)
        text->SetText(value);
}

void SetLabel(Engine::Ref<Button>& ref, const std::string& value) {
    if (Button* button = ref.Get(); button && button->Label() != value)
        button->SetLabel(value);
}

void SetActive(Engine::Ref<GameObject>& ref, bool active) {
    if (GameObject* object = ref.Get(); object && object->ActiveSelf() != active)
        object->SetActive(active);
}

} // namespace

MenuLayer& MenuLayer::Build(Scene& scene, MenuGame bindings) {
    GameObject& root = scene.CreateGameObject("MenuLayer");
    MenuLayer& menu = root.AddComponent<MenuLayer>();
    menu.game = std::move(bindings);
    Widgets& w = menu.widgets;
    MenuLayer* self = &menu;
    auto on = [](Engine::Ref<Button>& button, auto action) {
        button.Get()->OnClick.Add(Engine::Handler<>(action));
    };

    // Title.
    GameObject& title = Child(scene, root, "TitleScreen");
    menu.titleScreen = &title;
    AddPanel(scene, title, "Backdrop", {460.0f, 700.0f}, {0.5f, 0.5f});
    AddText(scene, title, "Title", "Sling Merge", 64.0f, {0.5f, 0.5f}, {0.0f, 250.0f}, true);
    AddText(scene, title, "Tagline", "Aim. Shoot. <color=#ffd54a>Merge.</color>", 24.0f, {0.5f, 0.5f},
            {0.0f, 195.0f}, false, muted);
    w.titleBest = &AddText(scene, title, "BestScore", "", 32.0f, {0.5f, 0.5f}, {0.0f, 120.0f}, true);
    w.gamesPlayed =
        &AddText(scene, title, "GamesPlayed", "", 22.0f, {0.5f, 0.5f}, {0.0f, 78.0f}, false, muted);
    w.play = &AddButton(scene, title, "PlayButton", "PLAY", green, {280.0f, 96.0f}, {0.5f, 0.5f},
                        {0.0f, -20.0f}, 40.0f);
    w.shop =
        &AddButton(scene, title, "ShopButton", "Shop", blue, {220.0f, 72.0f}, {0.5f, 0.5f}, {0.0f, -140.0f});
    w.settings = &AddButton(scene, title, "SettingsButton", "Settings", grey, {220.0f, 72.0f}, {0.5f, 0.5f},
                            {0.0f, -235.0f});
    AddCoin(scene, title, {1.0f, 1.0f}, {-130.0f, -45.0f});
    w.titleCoins = &AddText(scene, title, "Coins", "", 28.0f, {1.0f, 1.0f}, {-52.0f, -45.0f}, true, gold);
    w.titleCoins.Get()->SetSize({110.0f, 42.0f});
    w.titleCoins.Get()->SetAlignment(Engine::TextAlignment::Left);

    // Heads-up display.
    GameObject& hudObject = Child(scene, root, "Hud");
    menu.hud = &hudObject;
    w.score = &AddText(scene, hudObject, "Score", "0", 60.0f, {0.5f, 1.0f}, {0.0f, -60.0f}, true);
    w.best = &AddText(scene, hudObject, "Best", "", 22.0f, {0.5f, 1.0f}, {0.0f, -112.0f}, false, muted);
    w.pause = &AddButton(scene, hudObject, "PauseButton", "II", Color::FromHex(0x2d3e50, 0.85f),
                         {72.0f, 72.0f}, {1.0f, 1.0f}, {-52.0f, -56.0f}, 30.0f);

    // Game over.
    GameObject& over = Child(scene, root, "GameOverScreen");
    menu.overScreen = &over;
    AddPanel(scene, over, "Backdrop", {440.0f, 560.0f}, {0.5f, 0.5f});
    AddText(scene, over, "Heading", "Game Over", 52.0f, {0.5f, 0.5f}, {0.0f, 205.0f}, true);
    AddText(scene, over, "ScoreLabel", "Score", 24.0f, {0.5f, 0.5f}, {0.0f, 140.0f}, false, muted);
    w.finalScore = &AddText(scene, over, "FinalScore", "0", 84.0f, {0.5f, 0.5f}, {0.0f, 80.0f}, true);
    w.finalBest = &AddText(scene, over, "FinalBest", "", 26.0f, {0.5f, 0.5f}, {0.0f, 15.0f});
    w.newBest =
        &AddText(scene, over, "NewBest", "New best!", 30.0f, {0.5f, 0.5f}, {0.0f, -30.0f}, true, gold);
    w.restart = &AddButton(scene, over, "RestartButton", "Restart", green, {260.0f, 84.0f}, {0.5f, 0.5f},
                           {0.0f, -115.0f}, 34.0f);
    w.home =
        &AddButton(scene, over, "HomeButton", "Home", grey, {200.0f, 66.0f}, {0.5f, 0.5f}, {0.0f, -210.0f});

    // Pause panel (the game's pause menu also shows it when the application loses focus).
    GameObject& pause = Child(scene, root, "PausePanel");
    menu.pausePanel = &pause;
    Image& dim = Child(scene, pause, "Dim").AddComponent<Image>();
    dim.SetColor(Color(0.0f, 0.0f, 0.0f, 0.45f));
    dim.SetSize({4000.0f, 4000.0f});
    dim.SetAnchor({0.5f, 0.5f});
    dim.SetRaycastTarget(true);
    AddPanel(scene, pause, "Backdrop", {400.0f, 420.0f}, {0.5f, 0.5f});
    AddText(scene, pause, "Heading", "Paused", 50.0f, {0.5f, 0.5f}, {0.0f, 140.0f}, true);
    w.resume = &AddButton(scene, pause, "ResumeButton", "Resume", green, {260.0f, 80.0f}, {0.5f, 0.5f},
                          {0.0f, 40.0f}, 34.0f);
    w.pauseSettings = &AddButton(scene, pause, "SettingsButton", "Settings", grey, {220.0f, 66.0f},
                                 {0.5f, 0.5f}, {0.0f, -60.0f});
    w.pauseHome =
        &AddButton(scene, pause, "HomeButton", "Home", grey, {220.0f, 66.0f}, {0.5f, 0.5f}, {0.0f, -145.0f});

    // Shop frame: the carousel itself belongs to the game.
    GameObject& shopObject = Child(scene, root, "ShopFrame");
    menu.shopFrame = &shopObject;
    AddText(scene, shopObject, "Heading", "Shop", 48.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, true);
    AddCoin(scene, shopObject, {1.0f, 1.0f}, {-130.0f, -45.0f});
    w.shopCoins = &AddText(scene, shopObject, "Coins", "", 28.0f, {1.0f, 1.0f}, {-52.0f, -45.0f}, true, gold);
    w.shopCoins.Get()->SetSize({110.0f, 42.0f});
    w.shopCoins.Get()->SetAlignment(Engine::TextAlignment::Left);
    w.shopBack = &AddButton(scene, shopObject, "BackButton", "Back", grey, {200.0f, 66.0f}, {0.5f, 0.0f},
                            {0.0f, 60.0f});

    // Settings panel, over whichever screen opened it.
    GameObject& settings = Child(scene, root, "SettingsPanel");
    menu.settingsPanel = &settings;
    AddPanel(scene, settings, "Backdrop", {440.0f, 480.0f}, {0.5f, 0.5f}, Color::FromHex(0x24364a));
    AddText(scene, settings, "Heading", "Settings", 46.0f, {0.5f, 0.5f}, {0.0f, 170.0f}, true);
    w.soundToggle = &AddButton(scene, settings, "SoundToggle", "", blue, {340.0f, 70.0f}, {0.5f, 0.5f},
                               {0.0f, 80.0f}, 26.0f);
    w.musicToggle = &AddButton(scene, settings, "MusicToggle", "", blue, {340.0f, 70.0f}, {0.5f, 0.5f},
                               {0.0f, -5.0f}, 26.0f);
    w.motionToggle = &AddButton(scene, settings, "ReducedMotionToggle", "", blue, {340.0f, 70.0f},
                                {0.5f, 0.5f}, {0.0f, -90.0f}, 26.0f);
    w.settingsClose = &AddButton(scene, settings, "CloseButton", "Done", green, {200.0f, 66.0f}, {0.5f, 0.5f},
                                 {0.0f, -180.0f});

    on(w.play, [self] {
        if (self->game.startGame)
            self->game.startGame();
    });
    on(w.shop, [self] { self->OpenShop(); });
    on(w.shopBack, [self] { self->CloseShop(); });
    on(w.settings, [self] { self->OpenSettings(); });
    on(w.pauseSettings, [self] { self->OpenSettings(); });
    on(w.settingsClose, [self] { self->CloseSettings(); });
    on(w.pause, [self] { self->Pause(); });
    on(w.resume, [self] { self->Resume(); });
    on(w.pauseHome, [self] { self->GoHome(); });
    on(w.home, [self] { self->GoHome(); });
    on(w.restart, [self] {
        if (self->game.restartGame)
            self->game.restartGame(0.2f);
    });
    on(w.soundToggle, [] {
        if (SoundManager* sound = SoundManager::Instance())
            sound->SetSoundOn(!sound->SoundOn());
    });
    on(w.musicToggle, [] {
        if (SoundManager* sound = SoundManager::Instance())
            sound->SetMusicOn(!sound->MusicOn());
    });
    on(w.motionToggle, [] { MenuSettings::SetReducedMotion(!MenuSettings::ReducedMotion()); });

    menu.Refresh();
    menu.RefreshTexts();
    return menu;
}

void MenuLayer::ShowPhase(MenuPhase value) {
    phase = value;
    if (phase != MenuPhase::Playing && phase != MenuPhase::Paused && pausedByPlayer) {
        // The game left play while paused from the menu: let time run again.
        pausedByPlayer = false;
        Engine::Time::SetTimeScale(1.0f);
    }
    if (phase != MenuPhase::Title && shopOpen)
        CloseShop();
    Refresh();
}

void MenuLayer::OpenShop() {
    if (shopOpen || phase != MenuPhase::Title)
        return;
    shopOpen = true;
    settingsOpen = false;
    if (game.showShop)
        game.showShop(true);
    Refresh();
}

void MenuLayer::CloseShop() {
    if (!shopOpen)
        return;
    shopOpen = false;
    if (game.showShop)
        game.showShop(false);
    Refresh();
}

void MenuLayer::OpenSettings() {
    settingsOpen = true;
    Refresh();
}

void MenuLayer::CloseSettings() {
    settingsOpen = false;
    Refresh();
}

void MenuLayer::Pause() {
    if (phase != MenuPhase::Playing)
        return;
    pausedByPlayer = true;
    Engine::Time::SetTimeScale(0.0f);
    Refresh();
}

void MenuLayer::Resume() {
    pausedByPlayer = false;
    settingsOpen = false;
    Engine::Time::SetTimeScale(1.0f);
    // The panel may have been raised by a focus loss rather than the pause button.
    SetActive(pausePanel, phase == MenuPhase::Paused);
    Refresh();
}

void MenuLayer::GoHome() {
    pausedByPlayer = false;
    settingsOpen = false;
    Engine::Time::SetTimeScale(1.0f);
    if (game.goHome) {
        game.goHome();
        return;
    }
    Engine::Application* app = Engine::Application::Current();
    Scene* scene = Scene::Current();
    if (app && scene)
        app->LoadScene(scene->Name());
}

void MenuLayer::Refresh() {
    const bool inGame =
        phase == MenuPhase::Playing || phase == MenuPhase::Paused || phase == MenuPhase::Ending;
    SetActive(titleScreen, phase == MenuPhase::Title && !shopOpen);
    SetActive(shopFrame, phase == MenuPhase::Title && shopOpen);
    SetActive(shopScreen, phase == MenuPhase::Title && shopOpen);
    SetActive(hud, inGame);
    if (Button* pause = widgets.pause.Get())
        pause->GetGameObject().SetActive(phase == MenuPhase::Playing && !pausedByPlayer);
    SetActive(overScreen, phase == MenuPhase::Over);
    if (pausedByPlayer || phase == MenuPhase::Paused)
        SetActive(pausePanel, true);
    else if (!inGame)
        SetActive(pausePanel, false);
    SetActive(settingsPanel, settingsOpen);
}

void MenuLayer::RefreshTexts() {
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    const int score = keeper ? keeper->CurrentScore() : 0;
    const int best = keeper ? keeper->BestScore() : 0;
    const SoundManager* sound = SoundManager::Instance();
    const ShownValues now{score,
                          best,
                          game.gameCount ? game.gameCount() : 0,
                          CoinWallet::Instance() ? CoinWallet::Instance()->Balance() : 0,
                          keeper && keeper->IsNewBest(),
                          !sound || sound->SoundOn(),
                          !sound || sound->MusicOn(),
                          MenuSettings::ReducedMotion()};
    if (shown == now)
        return;
    shown = now;
    SetText(widgets.titleBest, "Best score " + Golden(best));
    SetText(widgets.gamesPlayed, "Games played " + std::to_string(now.games));
    SetText(widgets.score, std::to_string(score));
    SetText(widgets.best, "Best " + std::to_string(best));
    SetText(widgets.finalScore, std::to_string(score));
    SetText(widgets.finalBest, "Best " + Golden(best));
    if (Text* notice = widgets.newBest.Get())
        notice->GetGameObject().SetActive(now.newBest);
    SetText(widgets.titleCoins, std::to_string(now.coins));
    SetText(widgets.shopCoins, std::to_string(now.coins));
    SetLabel(widgets.soundToggle, std::string("Sound effects: ") + (now.soundOn ? "On" : "Off"));
    SetLabel(widgets.musicToggle, std::string("Music: ") + (now.musicOn ? "On" : "Off"));
    SetLabel(widgets.motionToggle, std::string("Reduced motion: ") + (now.reducedMotion ? "On" : "Off"));
}

void MenuLayer::Start() {
    Refresh();
    RefreshTexts();
}

void MenuLayer::Update() {
    RefreshTexts();
}

void MenuLayer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && pausedByPlayer) {
        Engine::Time::SetTimeScale(0.0f);
        Refresh();
    }
}

void MenuLayer::OnApplicationPause(bool paused) {
    OnApplicationFocus(!paused);
}

} // namespace Framework
