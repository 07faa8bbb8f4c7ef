#pragma once
// GlMeshCache: GPU copies of meshes, uploaded once per Mesh and kept while the mesh lives. A mesh is known
// by its identity (its address while it is alive); a new mesh that reuses a freed one's address is uploaded
// afresh. Needs a current GL context for every call, including destruction.

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

#include <memory>
#include <unordered_map>

namespace Engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The GPU copy of `mesh`, uploading it the first time.
    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the GPU copies of meshes that no longer exist.
    void Sweep();
    std::size_t Size() const { return entries.size(); }
    /// How many uploads happened (each mesh once while it lives).
    int Uploads() const { return uploads; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GlMesh gpu;
    };
    static void Free(GlMesh& gpu);
    std::unordered_map<const Mesh*, Entry> entries;
    int uploads = 0;
};

} // namespace Engine
