#pragma once
// IAttackable<T>: a victim of a PhysicAttacker<T>. The attacker hands its payload to every victim component
// of the object it attacks whose UsingPhysic is true.

#include "engine/core/Math.h"

namespace MainGame::Contact {

template <class T> class IAttackable {
public:
    virtual ~IAttackable() = default;
    /// The victim is attacked with the attacker's payload. Runs inside the attacker's contact callback.
    virtual void OnBeingAttacked(T& param, Engine::Vector3 hitPoint, Engine::Vector3 attackDirection) = 0;
    /// Whether the victim accepts attacks.
    virtual bool UsingPhysic() const = 0;
    virtual void SetUsingPhysic(bool value) = 0;

protected:
    IAttackable() = default;
    IAttackable(const IAttackable&) = default;
    IAttackable& operator=(const IAttackable&) = default;
};

} // namespace MainGame::Contact
