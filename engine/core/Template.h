#pragma once
// Template: a stored object description (a ball, a coin, an effect, a shop item) built once by content code
// and instantiated into the scene at run time. Its objects never run their life cycle, but their components
// can be read (a ball template's colour, its local scale). Templates outlive scenes.

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"

#include <string>

namespace Engine {

class Template final : public ObjectStore {
public:
    explicit Template(std::string name);
    GameObject& Root() { return *root; }
    const GameObject& Root() const { return *root; }
    /// Adds a child object under `parent` (which must belong to this template).
    GameObject& CreateChild(GameObject& parent, std::string name);
    /// Runs OnValidate on every component (call once the builder has set the fields).
    void Validate();

private:
    GameObject* root;
};

} // namespace Engine
