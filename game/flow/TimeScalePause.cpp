/*
 * Holds game time while the application is away; focus and pause notifications share one
 * ApplicationAway, so only its Left and Returned changes touch the hold.
 */
#include "game/flow/TimeScalePause.h"

#include "engine/core/Time.h"

namespace MainGame::Flow {

void TimeScalePause::ToggleTimeScale(bool pauseFlag) {
    Engine::Time::SetHeld(Engine::TimeHold::Away, pauseFlag);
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
        ToggleTimeScale(true);
        break;
    case ApplicationAway::Change::Returned:
        ToggleTimeScale(false);
        break;
    // The notification changed nothing, so the hold stays as it is.
    case ApplicationAway::Change::None:
        break;
    }
}

} // namespace MainGame::Flow
