#include "game/flow/TimeScalePause.h"

#include "engine/core/Time.h"

namespace MainGame::Misc {

void TimeScalePause::ToggleTimeScale(bool pauseFlag) {
    Engine::Time::SetTimeScale(pauseFlag ? 0.0f : 1.0f);
}

void TimeScalePause::OnApplicationFocus(bool hasFocus) {
    ToggleTimeScale(!hasFocus);
}

void TimeScalePause::OnApplicationPause(bool paused) {
    ToggleTimeScale(paused);
}

} // namespace MainGame::Misc
