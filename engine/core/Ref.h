#pragma once
// Ref<T>: a non-owning reference to a scene object or component that reads empty once its target has been
// destroyed (at the end of the frame for Destroy, at once for DestroyImmediate). Every list of balls or coins
// and every authored reference is a Ref, so code can always ask "is it still there?".
//
// T may be an interface (for example IAttackable<Ball>): the target is kept as the Object it belongs to.
// Refs copied while a template is being instantiated are re-pointed from the template's objects to the
// clone's (see CloneContext), as an editor does for references inside a prefab.

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class RefBase;

namespace Detail {
/// Active while Instantiate copies components: collects the Refs it copies so they can be re-pointed.
class CloneContext {
public:
    static CloneContext* Current();
    void Track(RefBase* ref) { copiedRefs.push_back(ref); }

protected:
    static void SetCurrent(CloneContext* context);
    std::vector<RefBase*> copiedRefs;
};
} // namespace Detail

class RefBase {
public:
    virtual ~RefBase() = default;
    Object* TargetObject() const { return life && life->alive ? object : nullptr; }
    /// Points the reference at another object (used by cloning); the typed pointer follows.
    virtual void Retarget(Object* newObject) = 0;

protected:
    RefBase() = default;
    RefBase(Object* target) : object(target), life(target ? target->LifeToken() : nullptr) {}
    RefBase(const RefBase& other) : object(other.object), life(other.life) { TrackIfCloning(); }
    RefBase& operator=(const RefBase& other) = default;
    void Set(Object* target) {
        object = target;
        life = target ? target->LifeToken() : nullptr;
    }
    void TrackIfCloning() {
        if (object)
            if (auto* context = Detail::CloneContext::Current())
                context->Track(this);
    }

    Object* object = nullptr;
    std::shared_ptr<Detail::LifeToken> life;
};

template <class T> class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(AsObject(target)), pointer(target) {}
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : RefBase(other), pointer(other.pointer) {}
    Ref& operator=(const Ref& other) {
        RefBase::operator=(other);
        pointer = other.pointer;
        return *this;
    }
    Ref& operator=(T* target) {
        Set(AsObject(target));
        pointer = target;
        return *this;
    }

    /// The target, or nullptr when none was set or it has been destroyed.
    T* Get() const { return life && life->alive ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    /// The target, which must be live.
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr, "a Ref is dereferenced only while its target is live");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    /// Two refs are equal when they name the same live target (two empty refs are equal).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Retarget(Object* newObject) override {
        if constexpr (std::is_base_of_v<Object, T>) {
            pointer = static_cast<T*>(newObject);
        } else {
            pointer = dynamic_cast<T*>(newObject);
        }
        Set(pointer ? newObject : nullptr);
    }

private:
    static Object* AsObject(T* target) {
        if (!target)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<Object*>(target);
        }
    }
    T* pointer = nullptr;
};

} // namespace Engine
