#pragma once
// MenuLayer: the game's screens and what they do, built from overlay widgets (texts, images, buttons), so
// they work the same in a window and headless (where tests and the autoplay player press the buttons through
// the input driver).
//
// Screens: the title (play, shop, settings, best score, games played, coin balance), the heads-up display
// (score, best score, pause button), the game-over screen (score, the coins the game earned, best score, a
// new-best notice, restart, home), the settings panel (sound effects, music, reduced motion, symbols on
// balls, vibration), the pause panel (resume, settings, home) and the shop's frame (coin balance, back)
// around the game's own carousel.
//
// The layer drives the game only through its MenuGame calls and follows it through ShowPhase(), which the
// scene's content calls on every state change. Pausing from the pause button holds game time
// (TimeHold::PlayerPause) until resume or home; the pause panel is also the panel the game shows when the
// application loses focus.
// Texts follow the score keeper, the coin wallet and the sound manager every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menu/MenuGame.h"
#include "framework/menu/MenuLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Scene;
}

namespace Framework {

class CoinWallet;
class ScoreKeeper;
class SoundManager;

class MenuLayer : public Engine::Component {
    ENGINE_COMPONENT(MenuLayer)
public:
    /// Builds the menu's objects in `scene` (before the scene is activated) and returns the layer, showing
    /// the title.
    static MenuLayer& Build(Engine::Scene& scene, MenuGame game);

    /// Adds "Watch replay" to the game-over screen, beside "Home"; a click calls `watch`. While the scene is
    /// being built (before activation), after Build.
    void AddWatchReplayButton(Engine::Scene& scene, std::function<void()> watch);
    /// Adds the title screen's "Daily" entry below Settings (the panel grows to hold it), labelled `label`;
    /// a click calls `play`. While the scene is being built, after Build.
    void AddDailyButton(Engine::Scene& scene, std::string label, std::function<void()> play);
    /// Adds a button labelled `label` ("Share", "Copy link") below the game-over screen's bottom row (the
    /// panel grows to hold it); a click calls `share`, whose answer (a short notice: "Link copied") the
    /// button shows for two seconds of real time in place of its label. While the scene is being built,
    /// after Build.
    void AddShareButton(Engine::Scene& scene, std::string label, std::function<std::string()> share);

    /// Shows the screens of `phase`. A game starts (the wallet's balance is noted) where Playing follows the
    /// title or a game-over screen; the game-over screen shows what the balance gained since.
    void ShowPhase(MenuPhase phase);
    MenuPhase Phase() const { return phase; }
    /// The coins the last game earned, as its game-over screen shows them (0 before any game ended).
    int CoinsEarned() const { return coinsEarned; }

    void OpenShop();
    void CloseShop();
    bool ShopOpen() const { return shopOpen; }
    void OpenSettings();
    void CloseSettings();
    bool SettingsOpen() const { return settingsOpen; }
    /// Settings or the Shop is open (what a back key closes).
    bool PanelOpen() const { return settingsOpen || shopOpen; }
    /// Closes the panel on top, Settings before the Shop (Settings may be open over the pause panel), as
    /// its own button does; false when neither is open.
    bool CloseTopPanel();
    /// From the pause button: pause panel up, game time stopped. Only while playing.
    void Pause();
    /// Pause panel down, game time running (released from the player's pause and from a focus loss: the
    /// player who taps Resume is back). A dialog still up keeps holding it.
    void Resume();
    bool PausedByPlayer() const { return pausedByPlayer; }
    /// Time running again, then back to the title (MenuGame::goHome, or a reload of the scene).
    void GoHome();

    /// Authored: the game's shop screen (its carousel and controls), shown exactly while the shop is open.
    /// May be empty; MenuGame::showShop is told as well.
    Engine::Ref<Engine::GameObject> shopScreen;

    /// The panel to show when the application is paused or loses focus.
    Engine::GameObject* PausePanel() const { return screens.pausePanel.Get(); }

    using Widgets = MenuWidgets;
    /// The screens' widgets (for tests, the autoplay player and content that restyles them).
    const Widgets& GetWidgets() const { return widgets; }

    void Start() override;
    void Update() override;
    /// The player's own pause outlasts a focus loss or an application pause: when the application comes
    /// back, game time stays held for the pause and the pause panel stays up.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Refresh();
    void RefreshTexts();

    MenuGame game;
    MenuPhase phase = MenuPhase::Title;
    bool shopOpen = false;
    bool settingsOpen = false;
    bool pausedByPlayer = false;
    std::optional<int> coinsAtStart; ///< the balance when the game on screen started
    int coinsEarned = 0;
    MenuScreens screens;
    Widgets widgets;
    // What the texts show, so that a frame in which none of it changed builds no strings.
    struct ShownValues {
        int score, best, games, coins, coinsEarned;
        bool newBest, soundOn, musicOn, reducedMotion, symbolsOnBalls, vibrates;
        bool operator==(const ShownValues&) const = default;
    };
    std::optional<ShownValues> shown;
    // What the texts show from the preference store, as read at its version `version` (see RefreshTexts).
    struct StoredValues {
        std::optional<std::uint64_t> version;
        const ScoreKeeper* keeper = nullptr;
        const CoinWallet* wallet = nullptr;
        const SoundManager* sound = nullptr;
        int best = 0, coins = 0;
        bool soundOn = true, musicOn = true, reducedMotion = false, symbolsOnBalls = false, vibrates = false;
    };
    StoredValues stored;
    std::string shareLabel;
    double shareNoticeUntil = -1.0; ///< unscaled time at which the share button's notice gives way
};

} // namespace Framework
