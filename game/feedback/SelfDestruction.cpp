/*
 * Runs a timed task on activation that ends by destroying or hiding the object.
 */
#include "game/feedback/SelfDestruction.h"

#include "engine/core/Scene.h"

namespace MainGame::Feedback {

void SelfDestruction::OnValidate() {
    if (destructionDelayTime < 0.0f)
        destructionDelayTime = 0.0f;
}

void SelfDestruction::OnEnable() {
    StartTask(DestructionTask());
}

Engine::Task SelfDestruction::DestructionTask() {
    co_await Engine::Seconds(destructionDelayTime);
    // Read after the wait, so a type set during the delay still decides the outcome.
    if (destructionType == DestructionType::Destroy)
        Engine::Destroy(GetGameObject());
    else
        GetGameObject().SetActive(false);
}

} // namespace MainGame::Feedback
