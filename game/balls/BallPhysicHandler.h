#pragma once
// BallPhysicHandler: the contact rules of a ball. Every ball carries one; it is both the attacker (its
// payload is its own Ball) and the victim. In a contact between balls A and B, A attacks B with A and B
// attacks A with B, and each side decides its own fate in OnBeingAttacked:
//   - attacked by a grey ball: this ball dies, whatever its colour;
//   - attacked by a ball of another colour: nothing;
//   - same colour: the ball with the lower score dies and the higher one fuses it; on equal scores the ball
//     with the greater instance id fuses the other.
// After attacking at least one victim, a grey ball dies itself. A ball dies or explodes once however many of
// these rules reach it in the same frame (see BallMovement).
//
// The shooter also uses it to hold a ball: IsKinematic, DisableCollider() and EnableCollider().

#include "game/balls/Ball.h"
#include "game/contact/CollisionAttacker.h"
#include "game/contact/IAttackable.h"

namespace MainGame::Balls {

class BallMovement;

class BallPhysicHandler : public Contact::CollisionAttacker<Ball>, public Contact::IAttackable<Ball> {
    ENGINE_COMPONENT(BallPhysicHandler)
public:
    /// Creation step: UsingPhysic on (whatever usingPhysicAtAwake says), ball and its movement resolved.
    void Awake() override;

protected:
    void OnPhysicAttacking() override;

public:
    void OnBeingAttacked(Ball& param, Engine::Vector3 hitPoint, Engine::Vector3 attackDirection) override;
    bool UsingPhysic() const override { return PhysicAttacker<Ball>::UsingPhysic(); }
    void SetUsingPhysic(bool value) override { PhysicAttacker<Ball>::SetUsingPhysic(value); }
    void OnValidate() override;

    /// The ball's rigid-body kinematic flag (false without a rigid body).
    bool IsKinematic() const;
    void SetIsKinematic(bool value);
    void DisableCollider();
    void EnableCollider();

protected:
    virtual void CompareSize(Ball& otherBall);

private:
    Ball* ball = nullptr;
    BallMovement* ballMovement = nullptr;
};

} // namespace MainGame::Balls
