#pragma once
// CloneKey: opens the few members of GameObject, Transform, Component and ObjectStore that only a copy in
// the making may use (its local pose, links and components set without the checks and notifications of
// the public setters). Only ObjectCloner can make one.

namespace Engine {

class ObjectCloner;

class CloneKey {
    friend class ObjectCloner;
    CloneKey() = default;
};

} // namespace Engine
