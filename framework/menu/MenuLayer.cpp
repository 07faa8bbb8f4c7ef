/*
 * Builds the menu, connects its buttons and works out from a few state fields which screens are up
 * and what their texts say. Build fills the screen and widget references from the layout before it
 * connects any click, and the functions that add a button later rely on those references. Clicks
 * and ShowPhase change the phase or the open and paused flags, and Refresh turns these into active
 * and inactive objects. Each Update calls RefreshTexts, which compares values with those last
 * shown before it builds strings. The hold on time taken by Pause is released in Resume, GoHome or
 * ShowPhase.
 */
#include "framework/menu/MenuLayer.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "framework/menu/MenuPalette.h"
#include "framework/menu/MenuSettings.h"

#include <algorithm>

namespace Framework {

namespace {

using Engine::Button;
using Engine::GameObject;
using Engine::Scene;
using Engine::Text;

std::string Golden(int value) {
    return "<color=#ffd54a>" + std::to_string(value) + "</color>";
}

// Writes only a text that differs, and passes over an empty reference, so callers need not check
// whether the widget exists.
void SetText(Engine::Ref<Text>& ref, const std::string& value) {
    if (Text* text = ref.Get(); text && text->GetText() != value)
        text->SetText(value);
}

void SetLabel(Engine::Ref<Button>& ref, const std::string& value) {
    if (Button* button = ref.Get(); button && button->Label() != value)
        button->SetLabel(value);
}

/// A settings toggle: "Name: On" on the accent face, "Name: Off" on the dark one.
void SetToggle(Engine::Ref<Button>& ref, const std::string& name, bool on) {
    SetLabel(ref, name + (on ? ": On" : ": Off"));
    if (Button* button = ref.Get())
        button->SetColor(on ? MenuPalette::ToggleOn : MenuPalette::ToggleOff);
}

// Compares with the object's own flag, not that of its parents. An empty reference is passed over,
// which is what lets shopScreen stay unset.
void SetActive(Engine::Ref<GameObject>& ref, bool active) {
    if (GameObject* object = ref.Get(); object && object->ActiveSelf() != active)
        object->SetActive(active);
}

} // namespace

// The order matters: the bindings are moved in first, the layout then fills the references, and
// `on` dereferences each button without a check, so every button wired here must have its slot
// filled by the layout table. The handlers keep a plain pointer to the layer and must not be
// called once it is gone.
MenuLayer& MenuLayer::Build(Scene& scene, MenuGame bindings) {
    GameObject& root = scene.CreateGameObject("MenuLayer");
    MenuLayer& menu = root.AddComponent<MenuLayer>();
    menu.game = std::move(bindings);
    Widgets& w = menu.widgets;
    MenuLayer* self = &menu;
    auto on = [](Engine::Ref<Button>& button, auto action) {
        button.Get()->OnClick.Add(Engine::Handler<>(action));
    };

    // The screens come from the layout; what their buttons do is wired here.
    BuildMenuLayout(scene, root, menu.screens, w);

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
    // The sound manager is looked up at each click, so it may appear after the menu is built;
    // without one the click does nothing. None of the toggles touches its own label: the next
    // RefreshTexts reads the new value and relabels it.
    on(w.soundToggle, [] {
        if (SoundManager* sound = SoundManager::Instance())
            sound->SetSoundOn(!sound->SoundOn());
    });
    on(w.musicToggle, [] {
        if (SoundManager* sound = SoundManager::Instance())
            sound->SetMusicOn(!sound->MusicOn());
    });
    on(w.motionToggle, [] { MenuSettings::SetReducedMotion(!MenuSettings::ReducedMotion()); });
    on(w.symbolsToggle, [] { MenuSettings::SetSymbolsOnBalls(!MenuSettings::SymbolsOnBalls()); });
    on(w.vibrationToggle, [] { MenuSettings::SetVibration(!MenuSettings::Vibration()); });

    menu.Refresh();
    menu.RefreshTexts();
    return menu;
}

// Does nothing without the game-over screen or its Home button, or when the replay button was
// already added.
void MenuLayer::AddWatchReplayButton(Scene& scene, std::function<void()> watch) {
    GameObject* over = screens.overScreen.Get();
    Button* home = widgets.home.Get();
    if (!over || !home || widgets.watchReplay)
        return;
    // Home and Watch replay share the bottom row of the game-over panel.
    constexpr float rowY = -210.0f, shift = 100.0f;
    // At 180 wide and 100 to either side of the centre, Home spans -190 to -10 and Watch replay 10
    // to 190: a gap of 20, inside the panel's 440 (-220 to 220).
    const Engine::Vector2 size{180.0f, 66.0f};
    home->SetSize(size);
    home->SetAnchor({0.5f, 0.5f}, {-shift, rowY});
    Button& button =
        scene.CreateGameObject("WatchReplayButton", &over->GetTransform()).AddComponent<Button>();
    button.SetLabel("Watch replay");
    button.SetColor(Engine::Color::FromHex(0x3a7bd5));
    button.SetSize(size);
    button.SetFontSize(26.0f);
    button.SetAnchor({0.5f, 0.5f}, {shift, rowY});
    button.OnClick.Add(Engine::Handler<>([watch = std::move(watch)] {
        if (watch)
            watch();
    }));
    widgets.watchReplay = &button;
}

namespace {
/// Grows the backdrop of `screen` to `size`, its top edge where it was (the new row goes below).
void GrowBackdrop(GameObject& screen, const Engine::Vector2& size) {
    const Engine::Transform& panel = screen.GetTransform();
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
        if (GameObject& child = panel.GetChild(i).GetGameObject(); child.Name() == "Backdrop")
            if (auto* backdrop = child.GetComponent<Engine::Image>()) {
                // The offset is replaced, not added to, so the backdrop must have been centred
                // before. Title: 700 to 800 high grows by 100 and moves the centre to -50, so the
                // top stays at 350 and the bottom goes from -350 to -450.
                const float grown = size.y - backdrop->Size().y;
                backdrop->SetSize(size);
                backdrop->SetAnchor({0.5f, 0.5f}, {0.0f, -grown * 0.5f});
            }
}
} // namespace

// The new button spans -304 to -376, below Settings, which ends at -271, and above the grown
// panel's bottom at -450. A second call adds nothing, so the panel does not grow twice.
void MenuLayer::AddDailyButton(Scene& scene, std::string label, std::function<void()> play) {
    GameObject* title = screens.titleScreen.Get();
    if (!title || widgets.daily)
        return;
    GrowBackdrop(*title, {460.0f, 800.0f});
    Button& button = scene.CreateGameObject("DailyButton", &title->GetTransform()).AddComponent<Button>();
    button.SetLabel(std::move(label));
    button.SetColor(Engine::Color::FromHex(0xe08a2e));
    button.SetSize({300.0f, 72.0f});
    button.SetFontSize(28.0f);
    button.SetAnchor({0.5f, 0.5f}, {0.0f, -340.0f});
    button.OnClick.Add(Engine::Handler<>([play = std::move(play)] {
        if (play)
            play();
    }));
    widgets.daily = &button;
}

// The button spans -270 to -330, between Home's lower edge at -243 and the grown panel's bottom at
// -380. The label is set on the button before it is moved into shareLabel, from which Update later
// restores it.
void MenuLayer::AddShareButton(Scene& scene, std::string label, std::function<std::string()> share) {
    GameObject* over = screens.overScreen.Get();
    if (!over || widgets.share)
        return;
    GrowBackdrop(*over, {440.0f, 660.0f});
    Button& button = scene.CreateGameObject("ShareButton", &over->GetTransform()).AddComponent<Button>();
    button.SetLabel(label);
    button.SetColor(Engine::Color::FromHex(0x7e57c2));
    button.SetSize({300.0f, 60.0f});
    button.SetFontSize(26.0f);
    button.SetAnchor({0.5f, 0.5f}, {0.0f, -300.0f});
    shareLabel = std::move(label);
    button.OnClick.Add(Engine::Handler<>([this, share = std::move(share)] {
        if (!share)
            return;
        // An empty notice leaves the label alone. Another click while a notice is up replaces it
        // and starts the two seconds again; unscaled time lets it run out even while game time is
        // held.
        const std::string notice = share();
        if (Button* shareButton = widgets.share.Get(); shareButton && !notice.empty()) {
            shareButton->SetLabel(notice);
            shareNoticeUntil = Engine::Time::UnscaledTime() + 2.0;
        }
    }));
    widgets.share = &button;
}

// The coin sums compare the old phase with the new one, so they must come before `phase` is
// overwritten. Going from Paused back to Playing does not note the balance again, so a pause keeps
// the coins earned so far. Without a wallet the balance counts as 0.
void MenuLayer::ShowPhase(MenuPhase value) {
    const CoinWallet* wallet = CoinWallet::Instance();
    const int balance = wallet ? wallet->Balance() : 0;
    // Coins are spent only in the shop, between games: what the balance gained during a game, it earned.
    if (value == MenuPhase::Playing && (phase == MenuPhase::Title || phase == MenuPhase::Over))
        coinsAtStart = balance;
    // Counted once, on entering Over: a balance of 120 at the start and 150 now gives 30. A lower
    // balance gives 0, as does a game whose start was never noted.
    if (value == MenuPhase::Over && phase != MenuPhase::Over)
        coinsEarned = coinsAtStart ? std::max(0, balance - *coinsAtStart) : 0;
    phase = value;
    if (phase != MenuPhase::Playing && phase != MenuPhase::Paused && pausedByPlayer) {
        // The game left play while paused from the menu: let time run again.
        pausedByPlayer = false;
        Engine::Time::Release(Engine::TimeHold::PlayerPause);
    }
    if (phase != MenuPhase::Title && shopOpen)
        CloseShop();
    Refresh();
}

// The shop opens only from the title and closes Settings. The flag is set before showShop is
// called, so a call back into OpenShop from there returns at once; CloseShop clears it first for
// the same reason.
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

// Has no phase check, because both the title and the pause panel open Settings. ShowPhase leaves
// the flag alone, so the panel stays up across a phase change.
void MenuLayer::OpenSettings() {
    settingsOpen = true;
    Refresh();
}

void MenuLayer::CloseSettings() {
    settingsOpen = false;
    Refresh();
}

bool MenuLayer::CloseTopPanel() {
    if (settingsOpen) {
        CloseSettings();
        return true;
    }
    if (shopOpen) {
        CloseShop();
        return true;
    }
    return false;
}

// Leaves `phase` at Playing: pausedByPlayer alone raises the panel and hides the pause button,
// until the game reports a phase of its own.
void MenuLayer::Pause() {
    if (phase != MenuPhase::Playing)
        return;
    pausedByPlayer = true;
    Engine::Time::Hold(Engine::TimeHold::PlayerPause);
    Refresh();
}

// Lowers the panel itself because Refresh leaves it untouched while playing. If the phase is still
// Paused, the panel stays up until the game reports another one through ShowPhase.
void MenuLayer::Resume() {
    pausedByPlayer = false;
    settingsOpen = false;
    Engine::Time::Release(Engine::TimeHold::PlayerPause);
    // A tap on Resume means the player is back, whatever raised the panel: it also ends the hold of an
    // application that went away.
    Engine::Time::Release(Engine::TimeHold::Away);
    // The panel may have been raised by a focus loss rather than the pause button.
    SetActive(screens.pausePanel, phase == MenuPhase::Paused);
    Refresh();
}

// The hold is released before goHome or the reload, so that neither starts with time stopped by
// the player's pause. Refresh is not called here: the cleared flags reach the screens with the
// next ShowPhase or other call that refreshes.
void MenuLayer::GoHome() {
    pausedByPlayer = false;
    settingsOpen = false;
    Engine::Time::Release(Engine::TimeHold::PlayerPause);
    if (game.goHome) {
        game.goHome();
        return;
    }
    Engine::Application* app = Engine::Application::Current();
    Scene* scene = Scene::Current();
    if (app && scene)
        app->LoadScene(scene->Name());
}

// Derives what is visible from the state fields alone, so it can be called repeatedly. The pause
// panel is the exception: it is raised when paused and lowered outside a game, but otherwise left
// as it is, since the game may have raised it on a focus loss.
void MenuLayer::Refresh() {
    const bool inGame =
        phase == MenuPhase::Playing || phase == MenuPhase::Paused || phase == MenuPhase::Ending;
    SetActive(screens.titleScreen, phase == MenuPhase::Title && !shopOpen);
    SetActive(screens.shopFrame, phase == MenuPhase::Title && shopOpen);
    SetActive(shopScreen, phase == MenuPhase::Title && shopOpen);
    SetActive(screens.hud, inGame);
    if (Button* pause = widgets.pause.Get())
        pause->GetGameObject().SetActive(phase == MenuPhase::Playing && !pausedByPlayer);
    SetActive(screens.overScreen, phase == MenuPhase::Over);
    if (pausedByPlayer || phase == MenuPhase::Paused)
        SetActive(screens.pausePanel, true);
    else if (!inGame)
        SetActive(screens.pausePanel, false);
    SetActive(screens.settingsPanel, settingsOpen);
}

void MenuLayer::RefreshTexts() {
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    const CoinWallet* wallet = CoinWallet::Instance();
    const SoundManager* sound = SoundManager::Instance();
    // The best score, the balance and the settings live in the preference store: a frame reads them only
    // after the store changed (or one of their owners came or went).
    const bool storeChanged = stored.version != Engine::Preferences::Version() || stored.keeper != keeper ||
                              stored.wallet != wallet || stored.sound != sound;
    const int score = keeper ? keeper->CurrentScore() : 0;
    const int games = game.gameCount ? game.gameCount() : 0;
    const bool newBest = keeper && keeper->IsNewBest();
    // What came from the store is on screen as it was read: with the store unchanged, only the rest can
    // have changed.
    if (!storeChanged && shown && shown->score == score && shown->games == games &&
        shown->coinsEarned == coinsEarned && shown->newBest == newBest)
        return;
    // The stored version starts empty, so the first call reads everything. A missing keeper or
    // wallet gives 0, and a missing sound manager shows both sounds as on.
    if (storeChanged) {
        stored = {Engine::Preferences::Version(),
                  keeper,
                  wallet,
                  sound,
                  keeper ? keeper->BestScore() : 0,
                  wallet ? wallet->Balance() : 0,
                  !sound || sound->SoundOn(),
                  !sound || sound->MusicOn(),
                  MenuSettings::ReducedMotion(),
                  MenuSettings::SymbolsOnBalls(),
                  MenuSettings::Vibrates()};
    }
    const int best = stored.best;
    // The values go in by position and must follow the order of ShownValues; two swapped numbers
    // would still compile.
    const ShownValues now{
        score,          best,           games,          stored.coins,         coinsEarned,
        newBest,        stored.soundOn, stored.musicOn, stored.reducedMotion, stored.symbolsOnBalls,
        stored.vibrates};
    // The store may have changed in a value no text shows, so the full set is compared once more
    // before any string is built.
    if (shown == now)
        return;
    shown = now;
    SetText(widgets.titleBest, "Best score " + Golden(best));
    SetText(widgets.gamesPlayed, "Games played " + std::to_string(now.games));
    SetText(widgets.score, std::to_string(score));
    SetText(widgets.best, "Best " + std::to_string(best));
    SetText(widgets.finalScore, std::to_string(score));
    SetText(widgets.finalBest, "Best " + Golden(best));
    std::string earned = std::to_string(now.coinsEarned);
    earned.insert(earned.begin(), '+');
    SetText(widgets.finalCoins, earned);
    if (Text* notice = widgets.newBest.Get())
        notice->GetGameObject().SetActive(now.newBest);
    SetText(widgets.titleCoins, std::to_string(now.coins));
    SetText(widgets.shopCoins, std::to_string(now.coins));
    SetToggle(widgets.soundToggle, "Sound effects", now.soundOn);
    SetToggle(widgets.musicToggle, "Music", now.musicOn);
    SetToggle(widgets.motionToggle, "Reduced motion", now.reducedMotion);
    SetToggle(widgets.symbolsToggle, "Symbols on balls", now.symbolsOnBalls);
    // Reduced motion stills the buzz as well, and the toggle says so.
    SetToggle(widgets.vibrationToggle, "Vibration", now.vibrates);
}

// Build refreshed before its caller could set shopScreen; this second pass brings that object in
// line as well.
void MenuLayer::Start() {
    Refresh();
    RefreshTexts();
}

void MenuLayer::Update() {
    RefreshTexts();
    // A negative time means no notice is up; resetting it to -1 makes the label come back once
    // rather than every frame.
    if (shareNoticeUntil >= 0.0 && Engine::Time::UnscaledTime() >= shareNoticeUntil) {
        shareNoticeUntil = -1.0;
        if (Button* button = widgets.share.Get())
            button->SetLabel(shareLabel);
    }
}

void MenuLayer::OnApplicationFocus(bool hasFocus) {
    // Time stays held by the player's pause on its own; the panel must stay up as well.
    if (hasFocus && pausedByPlayer)
        Refresh();
}

// Coming back from a pause is treated as gaining focus, so both routes put the pause panel up
// again.
void MenuLayer::OnApplicationPause(bool paused) {
    OnApplicationFocus(!paused);
}

} // namespace Framework
