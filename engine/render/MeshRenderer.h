#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. Its world bounds are computed from
// the mesh and the transform, with or without a window (the game reads a ball's width from them). Renderers
// of the same mesh are drawn together, so a board of many balls costs a few draw calls, not one per ball.

#include "engine/core/Component.h"
#include "engine/render/Badge.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace Engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material);

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }
    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }
    void SetMaterial(const Material& value) { material = value; }
    /// The sign on the camera-facing side (pips, number, symbol, glow); shows nothing by default.
    const Engine::Badge& Badge() const { return badge; }
    void SetBadge(const Engine::Badge& value) { badge = value; }
    /// The soft shadow on the ground under the object; none by default.
    const Engine::ContactShadow& Shadow() const { return shadow; }
    void SetShadow(const Engine::ContactShadow& value) { shadow = value; }

    /// Axis-aligned world box around the transformed mesh bounds (empty at the position without a mesh).
    Bounds WorldBounds() const;
    /// The largest of the mesh's half extents, scaled as the object is: the same however the object turns
    /// (a rolling ball keeps its size), unlike WorldBounds, which grows as a box turns. The size of its sign,
    /// its glow and its shadow. 0 without a mesh.
    float WorldRadius() const;

    /// Renderers that are enabled on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    Engine::Badge badge;
    Engine::ContactShadow shadow;
};

} // namespace Engine
