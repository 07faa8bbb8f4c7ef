#pragma once
// Object: the base of everything the scene owns (game objects and components). Every object gets a unique,
// increasing instance id and a life token that Ref<T> reads to know whether the object still exists.

#include <memory>
#include <string>

namespace Engine {

namespace Detail {
/// Shared between an object and every Ref to it; `alive` turns false when the object is really destroyed.
struct LifeToken {
    bool alive = true;
};
} // namespace Detail

class Object {
public:
    Object();
    /// A copy is a new object: it gets its own instance id and life token (used when templates are cloned).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique among all objects created by this process; later objects have greater ids.
    int GetInstanceID() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::shared_ptr<Detail::LifeToken>& LifeToken() const { return life; }
    /// False once the object has been destroyed (Ref<T> to it then reads empty).
    bool IsAlive() const { return life->alive; }

protected:
    explicit Object(std::string objectName);
    /// Called by the owner just before the object's memory goes away.
    void MarkDestroyed() { life->alive = false; }
    friend class ObjectStore;

private:
    int instanceId;
    std::string name;
    std::shared_ptr<Detail::LifeToken> life;
};

} // namespace Engine
