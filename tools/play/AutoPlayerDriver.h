#pragma once
// AutoPlayerDriver: lets an AutoPlayer play inside a run whose frame loop is not ours (the window's). It
// sits in the scene and hands the player its look at every frame from Update; the events the player queues
// take effect at the start of the next frame, as they would from before the frame. The player outlives the
// scene (it is owned by the run); the scene builder adds a driver to every load of the scene.

#include "engine/core/Component.h"

namespace Tools::Play {

class AutoPlayer;

class AutoPlayerDriver : public Engine::Component {
    ENGINE_COMPONENT(AutoPlayerDriver)
public:
    AutoPlayer* player = nullptr;

    void Start() override;
    void Update() override;
};

} // namespace Tools::Play
