#pragma once
// GlRenderBackend: draws the scene through OpenGL 3.3 core into a multisampled framebuffer.
//
// Each frame: the enabled cameras draw in increasing depth, each clearing colour (or only depth, to draw
// over the cameras before it) and drawing the mesh renderers and particles whose object layer is in its
// culling mask; opaque renderers first, then transparent ones far to near. Meshes are lit by a key light, a
// sky/ground ambient and a highlight from the material's specular. Particles are small lit spheres in their
// system's start colour that shrink as they age. The UI backend draws into the same framebuffer after
// Render(); Present() resolves the samples and shows the frame.
//
// Every call needs the GL context current; construct and destroy the backend while it is.

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/PngFile.h"

#include <memory>
#include <string>

namespace Engine {

class Camera;

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend() = default;
    ~GlRenderBackend() override;

    /// Builds shaders and framebuffers for a drawable of this size; false (with Error()) on driver failure.
    /// `msaaSamples` -1 picks 4 on a graphics card and none on a software renderer.
    bool Initialize(int width, int height, int msaaSamples);
    const std::string& Error() const { return error; }
    /// Follows the drawable's new size.
    void Resize(int width, int height);
    int Samples() const { return samples; }

    void Render(Scene& scene) override;
    /// Resolves the frame drawn since Render() (scene and widgets) and copies it to the window's buffer;
    /// the caller swaps buffers.
    void Present();
    /// The last presented frame.
    RgbaImage ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const GlMeshCache& Meshes() const { return meshes; }

private:
    void CreateTargets();
    void DestroyTargets();
    void DrawCamera(Camera& camera);
    void DrawParticles(Camera& camera, const glm::mat4& viewProjection);

    GlShader meshShader;
    GlShader particleShader;
    GlMeshCache meshes;
    std::shared_ptr<const Mesh> particleMesh;
    unsigned particleInstances = 0; // GL buffer of per-particle data
    int width = 0, height = 0;
    int samples = 0;
    unsigned sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    unsigned resolveFramebuffer = 0, resolveColor = 0;
    std::uint64_t framesDrawn = 0;
    std::string error;
};

} // namespace Engine
