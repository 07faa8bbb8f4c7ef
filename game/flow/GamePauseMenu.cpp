#include "game/flow/GamePauseMenu.h"

#include "engine/core/GameObject.h"

namespace MainGame::Misc {

void GamePauseMenu::TogglePanel(bool pauseFlag) {
    if (Engine::GameObject* panel = pausePanel.Get())
        panel->SetActive(pauseFlag);
}

void GamePauseMenu::OnApplicationFocus(bool hasFocus) {
    TogglePanel(!hasFocus);
}

void GamePauseMenu::OnApplicationPause(bool paused) {
    TogglePanel(paused);
}

} // namespace MainGame::Misc
