#pragma once
// TimeScalePause: stops game time (time scale 0) while the application is paused or out of focus and, on
// return, gives back the time scale it had before (1 in a running game; 0 when the player had paused it),
// unless something set another one meanwhile. Scaled time drives physics, the timed waits of frame tasks
// and the balls' growth and moves, so all of them freeze. ApplicationAway has the rule.

#include "engine/core/Component.h"
#include "game/flow/ApplicationAway.h"

namespace MainGame::Flow {

class TimeScalePause : public Engine::Component {
    ENGINE_COMPONENT(TimeScalePause)
public:
    /// Time scale 0 for true, 1 for false.
    void ToggleTimeScale(bool pauseFlag);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Notify(bool away);

    ApplicationAway away;
    float timeScaleBeforeAway = 1.0f;
};

} // namespace MainGame::Flow
