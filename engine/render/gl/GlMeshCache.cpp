/*
 * Uploads a mesh's vertices and indices on the first request and hands back the same buffers while
 * that mesh lives. The map is keyed by address, and the weak pointer in each entry tells a living
 * mesh from a dead one without keeping it alive. Sweep drops the entries of dead meshes; an
 * address reused before that is caught in Get.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstddef>

namespace Engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries)
        Free(entry.gpu);
}

void GlMeshCache::Free(GlMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    // Back to zeros, since GL skips name 0 on deletion and Get refills the same entry.
    gpu = {};
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, inserted] = entries.try_emplace(mesh.get());
    Entry& entry = it->second;
    if (!inserted) {
        // Same address: the very same mesh only if the cached one is still alive and is this one.
        if (entry.mesh.lock() == mesh)
            return entry.gpu;
        Free(entry.gpu);
    }
    entry.mesh = mesh;
    GlMesh& gpu = entry.gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(Vertex)),
                 mesh->Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glGenBuffers(1, &gpu.indexBuffer);
    // This binding is part of the vertex array's state, so it must be made while the array is
    // bound and stay until it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh->Indices().size());
    glBindVertexArray(0);
    ++uploads;
    return gpu;
}

void GlMeshCache::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
