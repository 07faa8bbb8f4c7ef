/*
 * Keeps the list of enabled mesh renderers and measures them in the world from the mesh's local
 * box and the object's matrix. The list holds plain pointers that only OnDisable takes out, so it
 * must run before a renderer is destroyed. Enabling or disabling one while looping over All()
 * would upset the loop.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<MeshRenderer*>& MeshRegistry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, Material mat) : mesh(std::move(m)), material(mat) {}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return MeshRegistry();
}
void MeshRenderer::OnEnable() {
    MeshRegistry().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(MeshRegistry(), this);
}

Bounds MeshRenderer::WorldBounds() const {
    const glm::mat4 world = GetTransform().LocalToWorldMatrix();
    if (!mesh)
        return {Vector3(world[3]), Vector3(0.0f)};
    const Bounds& local = mesh->LocalBounds();
    // Transform the centre, then the extents through the absolute matrix: the tight box of the 8 corners.
    const Vector3 center(world * glm::vec4(local.center, 1.0f));
    Vector3 extents(0.0f);
    // world[k][axis] is column k, row axis. A unit cube turned 45 degrees about y gets x extent
    // 0.707 x 0.5 + 0.707 x 0.5 = 0.707.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k)
            extents[axis] += std::abs(world[k][axis]) * local.extents[k];
    return {center, extents};
}

float MeshRenderer::WorldRadius() const {
    if (!mesh)
        return 0.0f;
    const glm::mat4 world = GetTransform().LocalToWorldMatrix();
    const Bounds& local = mesh->LocalBounds();
    float radius = 0.0f;
    // A column's length is the scale along that local axis, which rotation leaves alone: scale 2
    // on a half extent of 0.5 gives 1.
    for (int axis = 0; axis < 3; ++axis)
        radius = std::max(radius, glm::length(Vector3(world[axis])) * local.extents[axis]);
    return radius;
}

} // namespace Engine
