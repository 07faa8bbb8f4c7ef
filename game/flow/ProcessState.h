#pragma once
// The state the game keeps per process rather than per scene: GameManager's game count and restart flag, and
// the static events of BallMovement, GameManager, PlayerController and MenuSettings. A scene's components
// end their own subscriptions when they go, so the events are empty after a scene unloads; what a test or a
// tool added by hand, and the counters, stay until ResetProcessState().

namespace MainGame::Flow {

/// Puts that state back as a fresh process has it. Call it only while no scene runs (between runs).
void ResetProcessState();

} // namespace MainGame::Flow
