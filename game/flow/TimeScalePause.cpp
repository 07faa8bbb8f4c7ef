#include "game/flow/TimeScalePause.h"

#include "engine/core/Time.h"

namespace MainGame::Flow {

void TimeScalePause::ToggleTimeScale(bool pauseFlag) {
    Engine::Time::SetTimeScale(pauseFlag ? 0.0f : 1.0f);
}

void TimeScalePause::OnApplicationFocus(bool hasFocus) {
    Notify(!hasFocus);
}

void TimeScalePause::OnApplicationPause(bool paused) {
    Notify(paused);
}

void TimeScalePause::Notify(bool awayNow) {
    switch (away.Notify(awayNow)) {
    case ApplicationAway::Change::Left:
        timeScaleBeforeAway = Engine::Time::TimeScale();
        ToggleTimeScale(true);
        break;
    case ApplicationAway::Change::Returned:
        if (Engine::Time::TimeScale() == 0.0f)
            Engine::Time::SetTimeScale(timeScaleBeforeAway);
        break;
    case ApplicationAway::Change::None:
        break;
    }
}

} // namespace MainGame::Flow
