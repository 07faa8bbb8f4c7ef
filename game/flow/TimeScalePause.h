#pragma once
// TimeScalePause: stops game time (time scale 0) while the application is paused or out of focus and
// restarts it (time scale 1) on return. Scaled time drives physics, the timed waits of frame tasks and the
// balls' growth and moves, so all of them freeze. Whichever of the two notifications came last decides.

#include "engine/core/Component.h"

namespace MainGame::Misc {

class TimeScalePause : public Engine::Component {
    ENGINE_COMPONENT(TimeScalePause)
public:
    /// Time scale 0 for true, 1 for false.
    void ToggleTimeScale(bool pauseFlag);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
};

} // namespace MainGame::Misc
