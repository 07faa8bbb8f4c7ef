/*
 * Folds focus and pause notifications into one away state; its Left change shows the pause panel
 * and its Returned change restores what Left remembered.
 */
#include "game/flow/GamePauseMenu.h"

#include "engine/core/GameObject.h"

namespace MainGame::Flow {

void GamePauseMenu::TogglePanel(bool pauseFlag) {
    if (Engine::GameObject* panel = pausePanel.Get())
        panel->SetActive(pauseFlag);
}

void GamePauseMenu::OnApplicationFocus(bool hasFocus) {
    Notify(!hasFocus);
}

void GamePauseMenu::OnApplicationPause(bool paused) {
    Notify(paused);
}

void GamePauseMenu::Notify(bool awayNow) {
    Engine::GameObject* panel = pausePanel.Get();
    switch (away.Notify(awayNow)) {
    case ApplicationAway::Change::Left:
        // Read before the panel is shown, since TogglePanel(true) would overwrite the answer; a
        // missing panel counts as hidden.
        panelBeforeAway = panel && panel->ActiveSelf();
        TogglePanel(true);
        break;
    case ApplicationAway::Change::Returned:
        if (panel && panel->ActiveSelf())
            TogglePanel(panelBeforeAway);
        break;
    case ApplicationAway::Change::None:
        break;
    }
}

} // namespace MainGame::Flow
