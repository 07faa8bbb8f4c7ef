#pragma once
// TimeScalePause: stops game time (time scale 0) while the application is paused or out of focus and lets
// it go on return. It holds time for its own reason (TimeHold::Away) and releases only that, so a game the
// player paused, or one under a dialog, stays still on return (Engine::Time decides the scale from all the
// reasons). Scaled time drives physics, the timed waits of frame tasks and the balls' growth and moves, so
// all of them freeze. ApplicationAway has the rule for the notifications.

#include "engine/core/Component.h"
#include "game/flow/ApplicationAway.h"

namespace MainGame::Flow {

class TimeScalePause : public Engine::Component {
    ENGINE_COMPONENT(TimeScalePause)
public:
    /// Time held still for true (scale 0); released for false (scale 1 unless another reason holds it).
    void ToggleTimeScale(bool pauseFlag);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Notify(bool away);

    ApplicationAway away;
};

} // namespace MainGame::Flow
