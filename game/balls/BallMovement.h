#pragma once
// BallMovement: the ball's actuator. It fires the ball, moves it along an animated path, grows it, fuses it
// with another ball, and ends its life by dying or exploding.
//
// Events (process-wide, shared by all balls): OnABallDestroyed is raised by Die() and DieAbsorbedBy(),
// OnABallExplode by Explode(), synchronously inside that call, before the death effect is spawned and before
// the ball is removed: subscribers can still read its CurrentScore, Type, position and scale. A merge is seen
// from both sides of its contact: the ball that takes the other in raises OnABallFused(survivor, absorbed)
// from Fuse() once its score has grown and before it may explode; the ball taken in (DieAbsorbedBy) raises
// OnABallAbsorbed(ball, survivor) right after its OnABallDestroyed, so the merge's effects need not guess
// which ball took it in. The two sides may come in either order within the step. The ball's scene object is
// removed at the end of the frame; until then it exists and still receives contacts already due.
//
// A ball leaves the board once: after Die() or Explode() has run, further calls to either do nothing (no
// second event, no second effect), so every ball's score is counted exactly once.
//
// At most one growth and one move run at a time; starting another of the same kind stops the earlier one
// (whose callback is then never called). Both are frame tasks of this component and end with the ball.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

#include <functional>

namespace MainGame::Balls {

class Ball;

class BallMovement : public Engine::Component {
    ENGINE_COMPONENT(BallMovement)
public:
    static inline Engine::Event<Ball&> OnABallDestroyed;
    static inline Engine::Event<Ball&> OnABallExplode;
    /// (the survivor, the ball it takes in)
    static inline Engine::Event<Ball&, Ball&> OnABallFused;
    /// (the absorbed ball, the ball that absorbed it); the survivor may itself be leaving by then.
    static inline Engine::Event<Ball&, Ball&> OnABallAbsorbed;

    /// Pushes the ball by direction × force and spins it about the direction (torque = direction), both
    /// with `mode`.
    void Shoot(Engine::Vector3 direction, float force, Engine::ForceMode mode);
    /// Moves the rigid body to `targetPosition` over MovingTime along MoveAnimationCurve, or at an even pace
    /// without one (an arc about the world origin); `callback` runs when the move has finished.
    void Move(Engine::Vector3 targetPosition, std::function<void()> callback = {});
    /// Grows (or shrinks) the local scale to `targetSize` over IncreaseSizeTime; at the end the ball is set
    /// on the board at its new height (FixHeight) and `callback` runs.
    void IncreaseSize(Engine::Vector3 targetSize, std::function<void()> callback = {});

    /// Absorbs `otherBall`: adds its score, grows by its scale × FuseSizeMultiplier, and explodes at once if
    /// the score reached the limit. The other ball is killed by its own contact handling.
    virtual void Fuse(Ball& otherBall);
    /// Raises OnABallDestroyed, spawns the death effect, removes the ball (once).
    virtual void Die();
    /// Dies as Die() does, absorbed by `survivor` in a merge: OnABallAbsorbed follows OnABallDestroyed.
    virtual void DieAbsorbedBy(Ball& survivor);
    /// Raises OnABallExplode, spawns the death effect, removes the ball (once).
    virtual void Explode();

    /// True once Die() or Explode() has run.
    bool IsLeaving() const { return leaving; }

    void Awake() override;
    void OnValidate() override;

protected:
    /// Spawns the death effect at the ball's position, at the scene root, coloured with the ball's Color.
    virtual void PlayDeathEffect();
    /// Puts the ball's centre at local height = its local scale's y.
    virtual void FixHeight();

private:
    Engine::Task GrowthTask(Engine::Vector3 targetSize, std::function<void()> callback);
    Engine::Task MoveTask(Engine::Vector3 targetPosition, std::function<void()> callback);
    void Leave(Engine::Event<Ball&>& announcement, Ball* survivor = nullptr);

    Ball* ball = nullptr;
    Engine::TaskHandle moveTask;
    Engine::TaskHandle growthTask;
    bool leaving = false;
};

} // namespace MainGame::Balls
