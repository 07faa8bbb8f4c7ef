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

#include <cstdint>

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
    // What the last Update found the camera already in place for: while the stand-in, the camera's
    // transform and the store (reduced motion) keep these, the camera is still in place. A copy starts
    // without one.
    struct InPlace {
        const Engine::Transform* source = nullptr;
        std::uint32_t sourceVersion = 0, version = 0;
        std::uint64_t store = 0;
        bool known = false;
        InPlace() = default;
        InPlace(const InPlace&) {}
        InPlace& operator=(const InPlace&) {
            known = false;
            return *this;
        }
    };
    InPlace inPlace;
};

} // namespace Framework
