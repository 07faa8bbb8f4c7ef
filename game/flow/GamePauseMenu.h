#pragma once
// GamePauseMenu: shows the pause panel while the application is paused or out of focus. Whichever of the
// two notifications came last decides.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MainGame::Misc {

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
    Engine::Ref<Engine::GameObject> pausePanel;
};

} // namespace MainGame::Misc
