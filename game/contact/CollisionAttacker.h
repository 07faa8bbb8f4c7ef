#pragma once
// CollisionAttacker<T>: a PhysicAttacker<T> that attacks whatever it touches, when a physics contact begins
// (after the physics step, once per new touching pair). No contact point or direction is passed on.

#include "engine/physics/Collision.h"
#include "game/contact/PhysicAttacker.h"

namespace MainGame::Contact {

template <class T> class CollisionAttacker : public PhysicAttacker<T> {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override {
        if (collision.gameObject)
            this->Attack(*collision.gameObject, Engine::Math::Zero, Engine::Math::Zero);
    }

protected:
    void OnPhysicAttacking() override {}
};

} // namespace MainGame::Contact
