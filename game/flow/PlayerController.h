#pragma once
// PlayerController: stands for the player. Its process-wide PlayerDied list is what the game manager hands on
// to OnGameOver (see GameManager). Nothing in the game calls Die(); it is there for menu bindings.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MainGame::Flow {

class PlayerController : public Engine::Component {
    ENGINE_COMPONENT(PlayerController)
public:
    /// Process-wide; survives scene reloads. Empty at start.
    static inline Engine::Event<> PlayerDied;

    /// Raises PlayerDied (when it has handlers).
    void Die();
};

} // namespace MainGame::Flow
