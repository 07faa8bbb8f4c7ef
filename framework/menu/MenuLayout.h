#pragma once
// MenuLayout: what the menu's screens are made of, kept as data apart from what the menu does. Every screen
// is a root object with its widgets in drawing order (later ones on top), each given by kind, name, text,
// size, anchor, offset and colour; the widgets the menu's behaviour needs are kept in MenuWidgets. What a
// button does is wired by MenuLayer, not here.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine {
class Scene;
}

namespace Framework {

/// The widgets the menu reads or writes after it is built (non-owning; the scene owns them).
struct MenuWidgets {
    Engine::Ref<Engine::Button> play, shop, settings;
    Engine::Ref<Engine::Button> pause, resume, pauseSettings, pauseHome;
    Engine::Ref<Engine::Button> restart, home;
    Engine::Ref<Engine::Button> watchReplay; ///< only where MenuLayer::AddWatchReplayButton added it
    Engine::Ref<Engine::Button> share;       ///< only where MenuLayer::AddShareButton added it
    Engine::Ref<Engine::Button> daily;       ///< only where MenuLayer::AddDailyButton added it
    Engine::Ref<Engine::Button> soundToggle, musicToggle, motionToggle, symbolsToggle, vibrationToggle,
        settingsClose;
    Engine::Ref<Engine::Button> shopBack;
    Engine::Ref<Engine::Text> titleBest, gamesPlayed, titleCoins, shopCoins;
    Engine::Ref<Engine::Text> score, best;
    Engine::Ref<Engine::Text> finalScore, finalBest, newBest;
    /// The coins the game just over earned ("+N"), beside its score.
    Engine::Ref<Engine::Text> finalCoins;
};

/// Where a coin balance stands on every screen that shows one (the title, the shop's frame and the game's
/// heads-up display): the top left corner, the coin icon and then the figure, so the eye finds it in one
/// place. The top right corner is the pause button's.
struct CoinCounterPlace {
    static constexpr float AnchorX = 0.0f, AnchorY = 1.0f;
    static constexpr float IconX = 42.0f, IconY = -56.0f, IconSize = 40.0f;
    /// The figure is left aligned in its box, which starts just right of the icon.
    static constexpr float FigureX = 122.0f, FigureY = -56.0f, FigureWidth = 110.0f, FigureHeight = 48.0f;
    static constexpr float FigureFontSize = 32.0f;
};

/// The screens' root objects, which the menu switches on and off as the game's state changes.
struct MenuScreens {
    Engine::Ref<Engine::GameObject> titleScreen, hud, overScreen, pausePanel, shopFrame, settingsPanel;
};

/// Creates every screen of the layout under `root` in `scene` (all active) and fills `screens` and
/// `widgets` with what it made. Texts that follow the game start empty or at 0; toggles have no label yet.
void BuildMenuLayout(Engine::Scene& scene, Engine::GameObject& root, MenuScreens& screens,
                     MenuWidgets& widgets);

} // namespace Framework
