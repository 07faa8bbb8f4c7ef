#pragma once
// GamePauseMenu: shows the pause panel while the application is paused or out of focus and, on return,
// shows or hides it as it was before (hidden in a running game; up when the player had paused), unless it
// was closed meanwhile. ApplicationAway has the rule.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/ApplicationAway.h"

namespace MainGame::Flow {

class GamePauseMenu : public Engine::Component {
    ENGINE_COMPONENT(GamePauseMenu)
public:
    /// Shows the panel for true, hides it for false; does nothing without a panel.
    void TogglePanel(bool pauseFlag);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    Engine::GameObject* PausePanel() const { return pausePanel.Get(); }
    void SetPausePanel(Engine::GameObject* panel) { pausePanel = panel; }

private:
    void Notify(bool away);

    Engine::Ref<Engine::GameObject> pausePanel;
    ApplicationAway away;
    bool panelBeforeAway = false;
};

} // namespace MainGame::Flow
