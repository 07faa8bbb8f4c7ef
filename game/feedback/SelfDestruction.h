#pragma once
// SelfDestruction: hides or destroys its own scene object a fixed time after the object becomes active.
// Notices (the refill text) and short-lived effects carry it.
//
// Every activation starts a fresh full delay; switching the object inactive stops the wait in progress, so a
// Hide object can be shown any number of times, each showing lasting `destructionDelayTime` scaled seconds.

#include "engine/core/Component.h"

namespace MainGame::Feedback {

class SelfDestruction : public Engine::Component {
    ENGINE_COMPONENT(SelfDestruction)
public:
    enum class DestructionType { Hide = 0, Destroy = 1 };

    DestructionType GetDestructionType() const { return destructionType; }
    void SetDestructionType(DestructionType value) { destructionType = value; }
    float DestructionDelayTime() const { return destructionDelayTime; }
    void SetDestructionDelayTime(float seconds) { destructionDelayTime = seconds; }

    /// A negative delay becomes 0.
    void OnValidate() override;
    /// Starts DestructionTask() (the engine calls it whenever the object becomes active).
    void OnEnable() override;
    /// Waits `destructionDelayTime` scaled seconds, then hides (switches inactive) or destroys the object.
    virtual Engine::Task DestructionTask();

private:
    DestructionType destructionType = DestructionType::Hide;
    float destructionDelayTime = 5.0f;
};

} // namespace MainGame::Feedback
