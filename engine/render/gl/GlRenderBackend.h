#pragma once
// GlRenderBackend: draws the scene through OpenGL 3.3 core (or OpenGL ES 3.0) into a multisampled
// framebuffer.
//
// Each frame: the enabled cameras draw in increasing depth, each clearing to its background (a gradient from
// the background colour at the top to the bottom colour) or only depth, to draw over the cameras before it.
// A camera draws the renderers and particles whose object layer is in its culling mask, in passes:
//   1. opaque renderers, one instanced draw call per mesh, however many objects share it;
//   2. the soft patches on the ground, contact shadows and warning glows, in one call;
//   3. particles, small lit spheres in their system's start colour that shrink as they age, in one call;
//   4. the badges (pips, numbers, symbols) facing the camera, in one call;
//   5. transparent renderers far to near, consecutive ones of the same mesh in one call;
//   6. the camera's vignette.
// So the calls per frame grow with the kinds of meshes on screen, not with the number of objects. Meshes are
// lit by a key light, a sky/ground ambient, a highlight from the material's specular and their badge's glow.
// The UI backend draws into the same framebuffer after Render(); Present() resolves the samples and shows the
// frame.
//
// The records each pass streams are made in engine/render/RenderRecords.h (no GL there, so headless tests
// read them); the frame buffers are GlRenderTargets.
//
// Every call needs the GL context current; construct and destroy the backend while it is.

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRecords.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/PngFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;

class GlRenderBackend final : public RenderBackend {
public:
    /// The samples per pixel on a graphics card unless told otherwise: smooth edges.
    static constexpr int DefaultSamples = 4;

    GlRenderBackend() = default;
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// Builds shaders and framebuffers for a drawable of this size; false (with Error()) on driver failure.
    /// `msaaSamples` -1 picks DefaultSamples on a graphics card and none on a software renderer (fewer where
    /// the driver offers fewer); 0 turns multisampling off.
    bool Initialize(int width, int height, int msaaSamples);
    /// Initialize in two halves, for a driver in another process (a browser's) that compiles the shaders
    /// while the caller does other work in between: Begin hands over the shaders and makes the buffers,
    /// Finish waits for the driver and says what Initialize would. Each once, Begin first.
    void Begin(int width, int height, int msaaSamples);
    bool Finish();
    const std::string& Error() const { return error; }
    /// Draws frames of this size (the drawable's, or the screen's that a replay keeps).
    void Resize(int width, int height);
    /// Present() shows the frame fitted into a drawable of this size, centred, black bars beside it, when it
    /// is another size than the frame's (ScreenFit); 0 × 0 (the start): the drawable is the frame's size.
    void PresentIn(int drawableWidth, int drawableHeight);
    int Samples() const { return samples; }

    void Render(Scene& scene) override;
    /// Resolves the frame drawn since Render() (scene and widgets) and copies it to the window's buffer;
    /// the caller swaps buffers.
    void Present();
    /// The last presented frame.
    RgbaImage ReadFrame() const;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const GlMeshCache& Meshes() const { return meshes; }
    /// Draw calls the last Render() made (the scene's, not the widgets').
    int DrawCalls() const { return drawCalls; }

private:
    struct Item {
        const Mesh* mesh;
        const MeshRenderer* renderer;
        float depth;
    };

    void DrawCamera(Camera& camera);
    void DrawBackground(const Camera& camera);
    void DrawVignette(const Camera& camera);
    /// Draws `items` (consecutive ones of the same mesh together) with instanced calls.
    void DrawMeshes(const std::vector<Item>& items);
    void DrawGround(const glm::mat4& viewProjection);
    void DrawBadges(const glm::mat4& viewProjection, const Vector3& eye, const Vector3& cameraUp);
    void DrawParticles(Camera& camera, const glm::mat4& viewProjection);

    GlShader meshShader;
    GlShader particleShader;
    GlShader groundShader;
    GlShader badgeShader;
    GlShader screenShader;
    GlMeshCache meshes;
    std::shared_ptr<const Mesh> particleMesh;
    unsigned meshInstanceBuffer = 0, particleInstanceBuffer = 0, groundInstanceBuffer = 0,
             badgeInstanceBuffer = 0;
    unsigned cornerBuffer = 0; // the four corners of a unit square, a triangle strip
    unsigned groundArray = 0, badgeArray = 0, screenArray = 0;
    GlRenderTargets targets;
    bool targetsComplete = false; ///< the driver took the scene buffer (Begin), reported by Finish
    int samples = 0;
    std::uint64_t framesDrawn = 0;
    int drawCalls = 0;
    std::string error;
    // Kept from frame to frame, so a steady frame allocates nothing.
    std::vector<Item> opaque, transparent;
    std::vector<MeshInstance> meshInstances;
    std::vector<GroundInstance> groundInstances;
    std::vector<BadgeInstance> badgeInstances;
    std::vector<ParticleInstance> particleInstances;
};

} // namespace Engine
