/*
 * Copies a subtree in passes: it lists the sources depth-first, makes and maps bare copies, links
 * them like the originals, clones the components, and last re-points the copied Refs. The passes
 * share indices, so copies[i] is the counterpart of sources[i]. A context current throughout
 * gathers the Refs that report being copied, and its map leads from original to copy.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/Component.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace Engine {

namespace Detail {
namespace {
CloneContext* activeCloneContext = nullptr;
}
CloneContext* CloneContext::Current() {
    return activeCloneContext;
}
void CloneContext::SetCurrent(CloneContext* context) {
    activeCloneContext = context;
}
} // namespace Detail

namespace {

// While it lives, every Ref copied (with the components) is tracked, so it can be re-pointed afterwards.
class InstantiateContext final : public Detail::CloneContext {
public:
    // Keeping the earlier context lets a nested copy hand tracking back to the outer one when it
    // ends.
    InstantiateContext() : previous(Current()) { SetCurrent(this); }
    ~InstantiateContext() { SetCurrent(previous); }
    InstantiateContext(const InstantiateContext&) = delete;
    InstantiateContext& operator=(const InstantiateContext&) = delete;

    void Map(const Object* from, Object* to) { mapping[from] = to; }
    // Tracked Refs are raw addresses, so the copied components must stay in place until this has
    // run. A Ref whose target is dead or not in the map is left as it was copied.
    void Retarget() {
        for (RefBase* ref : copiedRefs) {
            Object* target = ref->TargetObject();
            if (!target)
                continue;
            auto found = mapping.find(target);
            if (found != mapping.end())
                ref->Retarget(found->second);
        }
    }

private:
    CloneContext* previous;
    std::unordered_map<const Object*, Object*> mapping;
};

void CollectSubtree(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    const Transform& t = root.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        CollectSubtree(t.GetChild(i).GetGameObject(), out);
}

} // namespace

std::vector<GameObject*> ObjectCloner::Copy(const GameObject& original, ObjectStore& store,
                                            Transform* parent) {
    const CloneKey key;
    std::vector<const GameObject*> sources;
    CollectSubtree(original, sources);

    InstantiateContext context;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    for (const GameObject* source : sources) {
        auto copy = std::make_unique<GameObject>(store, source == &original ? source->Name() + "(Clone)"
                                                                            : source->Name());
        GameObject& made = store.AdoptCopy(std::move(copy), key);
        made.CopySettingsFrom(*source, key);
        made.GetTransform().CopyLocalPose(source->GetTransform(), key);
        context.Map(source, &made);
        context.Map(&source->GetTransform(), &made.GetTransform());
        copies.push_back(&made);
    }
    // Link the copied hierarchy as the original's (the root is linked below).
    for (std::size_t i = 1; i < sources.size(); ++i) {
        // Each source after the first was reached through its parent, so the search always finds
        // one. For A with children B and C, and D under B, the list is A, B, D, C: C finds A at 0,
        // so copies[0] takes copies[3].
        const GameObject* sourceParent = &sources[i]->GetTransform().Parent()->GetGameObject();
        const auto at = std::find(sources.begin(), sources.end(), sourceParent) - sources.begin();
        copies[static_cast<std::size_t>(at)]->GetTransform().LinkCopiedChild(copies[i]->GetTransform(), key);
    }
    for (std::size_t i = 0; i < sources.size(); ++i)
        for (const auto& component : sources[i]->Components()) {
            auto copy = component->Clone();
            context.Map(component.get(), copy.get());
            copies[i]->AppendCopiedComponent(std::move(copy), key);
        }
    // Waits until all components are mapped, since a Ref in an early one may name a later one.
    context.Retarget();

    if (parent)
        parent->LinkCopiedChild(copies.front()->GetTransform(), key);
    return copies;
}

} // namespace Engine
