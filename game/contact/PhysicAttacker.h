#pragma once
// PhysicAttacker<T>: a component that, told to attack a scene object, hands its payload (physicParam) to
// every willing victim component (IAttackable<T>) on that object, and then runs OnPhysicAttacking() once if
// at least one victim took the attack.
//
// Filters, in order: the tag filter (when useTags is on and a tag list is given, the victim object's tag must
// be in it; an empty list lets nothing through), then this attacker's own UsingPhysic, then each victim's
// UsingPhysic. Only the object itself is searched, not its children. An attacker without a payload attacks
// nothing.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/contact/IAttackable.h"

#include <optional>
#include <string>
#include <vector>

namespace MainGame::Contact {

template <class T> class PhysicAttacker : public Engine::Component {
public:
    // Authored on the template.
    /// Whether to filter victims by tag.
    bool useTags = false;
    /// The accepted victim tags; absent lets every object through.
    std::optional<std::vector<std::string>> attackableTags;
    /// Initial value of UsingPhysic.
    bool usingPhysicAtAwake = true;

    /// The payload sent to every victim (on a template, usually a component of the same object, which the
    /// copy then points at in its own object).
    T* PhysicParam() const { return physicParam.Get(); }
    void SetPhysicParam(T* value) { physicParam = value; }

    /// Whether this component attacks.
    virtual bool UsingPhysic() const { return usingPhysic; }
    virtual void SetUsingPhysic(bool value) { usingPhysic = value; }

    /// Creation step: UsingPhysic := usingPhysicAtAwake.
    void Awake() override { usingPhysic = usingPhysicAtAwake; }

protected:
    /// Runs once after an attack that reached at least one victim.
    virtual void OnPhysicAttacking() = 0;

    void Attack(Engine::GameObject& victimObject, Engine::Vector3 hitPoint, Engine::Vector3 attackDirection) {
        if (useTags && attackableTags) {
            bool accepted = false;
            for (const auto& tag : *attackableTags)
                if (victimObject.CompareTag(tag))
                    accepted = true;
            if (!accepted)
                return;
        }
        if (!UsingPhysic())
            return;
        T* param = physicParam.Get();
        if (!param)
            return;
        // Walks the victim's components in place: a contact must not allocate. Components a victim adds
        // while being attacked wait for the next contact.
        bool attacked = false;
        const auto& components = victimObject.Components();
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto* victim = Engine::ComponentCast<IAttackable<T>>(components[i].get());
            if (victim && victim->UsingPhysic()) {
                victim->OnBeingAttacked(*param, hitPoint, attackDirection);
                attacked = true;
            }
        }
        if (attacked)
            OnPhysicAttacking();
    }

    Engine::Ref<T> physicParam;

private:
    bool usingPhysic = true;
};

} // namespace MainGame::Contact
