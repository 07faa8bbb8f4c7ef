#pragma once
// LayerMask: the names of the 32 object layers (GameObject::Layer()), as a project's settings define them,
// and the masks built from them (camera culling masks, ray masks).
//
// Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named from the
// start; content names the others it uses with SetLayerName before building the objects that use them.
// Names are process-wide and compare exactly (case-sensitive).

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;

    /// The layer that carries `name`, or -1 when no layer has that name (the empty name included).
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed layer or a number outside 0 to 31.
    static std::string LayerToName(int layer);
    /// Names `layer` (0 to 31; other numbers are ignored). A name already carried by another layer moves
    /// to this one, so a name always means one layer. The empty name unnames the layer.
    static void SetLayerName(int layer, std::string name);
    /// Mask with the bits of the named layers set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names only.
    static void ResetNames();
};

} // namespace Engine
