#pragma once
// Physics: the process-wide layer collision matrix and layer-mask constants.
//
// Every object is on one layer, 0 to 31 (GameObject::Layer()). Two colliders on layers a and b take part in
// contacts and triggers only when the matrix lets a and b collide; at start every pair of layers collides.
// The matrix belongs to the whole game, like a project setting: a change applies to every scene's world from
// its next step on (pairs touching on layers that now ignore each other end there; an object moved to another
// layer is filtered again at the next step too). Ray tests are not filtered by the matrix but by the mask
// they are given.

#include <cstdint>

namespace Engine {

class Physics {
public:
    static constexpr int LayerCount = 32;
    /// Mask bit of a layer for ray tests: 1 << layer.
    static constexpr int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
    static constexpr int AllLayers = ~0;
    /// Layer whose colliders the default ray mask skips.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = AllLayers & ~(1 << IgnoreRaycastLayer);

    /// Makes layers a and b ignore each other (or collide again with ignore = false). Out-of-range layers
    /// are ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Every layer collides with every layer again.
    static void ResetLayerCollisions();
    /// Bumped by every change of the matrix; worlds compare it to know when to filter their pairs again.
    static std::uint32_t LayerMatrixVersion();
    /// Whether colliders on layers a and b may touch (false for out-of-range layers).
    static bool LayersCollide(int a, int b);
};

} // namespace Engine
