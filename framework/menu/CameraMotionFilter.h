#pragma once
// CameraMotionFilter: lets the camera follow a stand-in's motion (the object that camera shakes move)
// unless the player asked for reduced motion, in which case the camera holds still.
//
// Authored: `source`, the stand-in, placed where the camera is. At Start the filter notes where both
// rest; every Update it puts the camera at its rest position plus the stand-in's offset from its own rest
// (nothing when reduced motion is on). Moves of the stand-in made after Update show the next frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Framework {

class CameraMotionFilter : public Engine::Component {
    ENGINE_COMPONENT(CameraMotionFilter)
public:
    Engine::Ref<Engine::Transform> source;

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 restPosition{0.0f};
    Engine::Vector3 sourceRest{0.0f};
};

} // namespace Framework
