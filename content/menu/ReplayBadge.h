#pragma once
// ReplayBadge: the "REPLAY" word a watched replay wears on every screen, so the player knows their taps do
// nothing. It stands in the top left corner under the coin counter, where no screen puts anything: clear of
// the balance, the score and the pause button in a game, of the title's and the game-over screen's panels.
// It never takes the pointer, so the recorded taps reach what they reached.

#include "engine/ui/Text.h"

namespace Engine {
class Scene;
}

namespace Content {

/// Adds the badge to `scene` (before or after activation); the scene owns it.
Engine::Text& AddReplayBadge(Engine::Scene& scene);

} // namespace Content
