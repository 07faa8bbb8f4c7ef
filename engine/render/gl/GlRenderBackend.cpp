/*
 * Turns the scene's renderers and particles into per-instance records, streams them to the
 * graphics card and draws them camera by camera with instanced calls. Begin starts the shaders and
 * makes the buffers, vertex arrays and frame buffers; Finish tells whether they can be used.
 * Render runs DrawCamera for each camera, which splits the renderers into opaque and transparent
 * lists, gathers the ground and badge records on the way and runs the passes in order. The passes
 * share GL state: DrawCamera sets blending and depth writes around them, while the background and
 * the vignette put back what they change.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Shifting by a negative count or by 32 and more is undefined, so the range is tested first, and a
// layer outside 0..31 is in no mask. Mask 8 (binary 1000) holds layer 3 alone.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u);
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// Points attribute `location` (`floats` wide) at member `offset` of records of `stride` bytes that start
/// `base` bytes into the bound buffer, one record per instance.
void InstanceAttribute(GLuint location, GLint floats, std::size_t stride, std::size_t base,
                       std::size_t offset) {
    // The pointer call remembers the buffer bound to GL_ARRAY_BUFFER at that moment, so the caller
    // binds the instance buffer first. The divisor of 1 steps to the next record once per
    // instance, not once per vertex.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(base + offset));
    glVertexAttribDivisor(location, 1);
}

// Replaces the buffer's whole storage, so refilling it within a frame does not disturb draws
// already issued from it. The buffer stays bound, which DrawParticles needs when it points its
// attributes afterwards.
template <class Record> void Upload(GLuint buffer, const std::vector<Record>& records) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(Record)), records.data(),
                 GL_STREAM_DRAW);
}

void BeginShader(GlShader& shader, const char* vertex, const char* fragment, bool lit) {
    shader.Begin(GlShaderSources::ShaderSource(vertex).c_str(),
                 GlShaderSources::ShaderSource(fragment, lit).c_str());
}

bool FinishShader(GlShader& shader, const char* name, std::string& error) {
    if (shader.Finish())
        return true;
    error = std::string(name) + " shader: " + shader.Error();
    return false;
}

/// A vertex array over the unit square's corners (attribute 0) whose instance records come from `instances`.
GLuint CornerArray(GLuint corners) {
    // Attribute 0 keeps the default divisor of 0, so each instance walks through all the corners.
    // The array is returned still bound, ready for the caller's instance attributes.
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    return array;
}

// Wrapped every hour before narrowing to float, so a long run keeps its precision: 3725 s becomes
// 125 s, and below 3600 a float's steps stay under a quarter of a millisecond.
float PulseTime() {
    return static_cast<float>(std::fmod(Time::UnscaledTime(), 3600.0));
}

// The model's four columns take 2 to 5, the normal's three take 6 to 8, then colour, material and
// glow take 9 to 11. Locations 0 and 1 are the mesh's own position and normal.
constexpr GLuint meshInstanceFirst = 2, meshInstanceLast = 11;

} // namespace

// The mesh cache frees its buffers when the members are destroyed after this body, so the context
// must stay current until the whole destructor is done. Names still 0, as when Begin never ran,
// are skipped by GL.
GlRenderBackend::~GlRenderBackend() {
    targets.Destroy();
    const GLuint buffers[] = {meshInstanceBuffer, particleInstanceBuffer, groundInstanceBuffer,
                              badgeInstanceBuffer, cornerBuffer};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {groundArray, badgeArray, screenArray};
    glDeleteVertexArrays(3, arrays);
}

bool GlRenderBackend::Initialize(int w, int h, int msaaSamples) {
    Begin(w, h, msaaSamples);
    return Finish();
}

void GlRenderBackend::Begin(int w, int h, int msaaSamples) {
    using namespace GlShaderSources;
    BeginShader(meshShader, MeshVertex, MeshFragment, true);
    BeginShader(particleShader, ParticleVertex, ParticleFragment, true);
    BeginShader(groundShader, GroundVertex, GroundFragment, false);
    BeginShader(badgeShader, BadgeVertex, BadgeFragment, false);
    BeginShader(screenShader, ScreenVertex, ScreenFragment, false);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (msaaSamples < 0) {
        // A software renderer pays for every sample on the processor and would miss the frame rate.
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("Software") != std::string::npos;
        msaaSamples = software ? 0 : DefaultSamples;
    }
    // A request for 4 where the driver allows 2 gives 2. One sample smooths nothing and counts as
    // off, so a positive count means real multisampling.
    samples = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    if (samples == 1)
        samples = 0;
    particleMesh = Mesh::Sphere(10, 6);
    GLuint buffers[5] = {};
    glGenBuffers(5, buffers);
    meshInstanceBuffer = buffers[0];
    particleInstanceBuffer = buffers[1];
    groundInstanceBuffer = buffers[2];
    badgeInstanceBuffer = buffers[3];
    cornerBuffer = buffers[4];
    // In strip order: the first three corners make one triangle, the last three the other.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    using G = GroundInstance;
    groundArray = CornerArray(cornerBuffer);
    // A vertex array records which buffer to read, not its contents. So the layout is set once
    // here, while the buffer is still empty, and each frame's Upload only refills it.
    glBindBuffer(GL_ARRAY_BUFFER, groundInstanceBuffer);
    InstanceAttribute(1, 4, sizeof(G), 0, offsetof(G, centreRadius));
    InstanceAttribute(2, 4, sizeof(G), 0, offsetof(G, color));
    InstanceAttribute(3, 1, sizeof(G), 0, offsetof(G, kind));
    using B = BadgeInstance;
    badgeArray = CornerArray(cornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, badgeInstanceBuffer);
    InstanceAttribute(1, 4, sizeof(B), 0, offsetof(B, centreSize));
    InstanceAttribute(2, 4, sizeof(B), 0, offsetof(B, sign));
    InstanceAttribute(3, 4, sizeof(B), 0, offsetof(B, symbolColor));
    InstanceAttribute(4, 4, sizeof(B), 0, offsetof(B, markColor));
    InstanceAttribute(5, 4, sizeof(B), 0, offsetof(B, ring));
    InstanceAttribute(6, 4, sizeof(B), 0, offsetof(B, number));
    glGenVertexArrays(1, &screenArray); // the screen's triangle comes from gl_VertexID alone
    glBindVertexArray(0);

    targetsComplete = targets.Create(w, h, samples);
}

// Stops at the first shader that fails, so the error names that one. The frame buffer's result,
// kept since Begin, is looked at only when all the shaders are good.
bool GlRenderBackend::Finish() {
    if (!FinishShader(meshShader, "mesh", error) || !FinishShader(particleShader, "particle", error) ||
        !FinishShader(groundShader, "ground", error) || !FinishShader(badgeShader, "badge", error) ||
        !FinishShader(screenShader, "screen", error))
        return false;
    if (!targetsComplete) {
        error = "the driver refused the frame buffer";
        return false;
    }
    return true;
}

void GlRenderBackend::Resize(int w, int h) {
    targets.Resize(w, h);
}

void GlRenderBackend::PresentIn(int drawableWidth, int drawableHeight) {
    targets.PresentIn(drawableWidth, drawableHeight);
}

void GlRenderBackend::Render(Scene&) {
    drawCalls = 0;
    targets.BindScene();
    glViewport(0, 0, targets.Width(), targets.Height());
    // glClear obeys the scissor box and the depth mask, so whatever was left set after the last
    // frame is undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Gives a black ground to a first camera that clears only depth.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The engine's left-handed view flips winding; shading is two-sided, so nothing is culled.
    glDisable(GL_CULL_FACE);
    if (samples > 0 && GlIsDesktop())
        glEnable(GL_MULTISAMPLE); // always on in OpenGL ES
    for (Camera* camera : Camera::AllCameras())
        DrawCamera(*camera);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // At 60 frames per second this is every five seconds. It comes after the last draw, when no
    // reference into the cache is in use.
    if (++framesDrawn % 300 == 0)
        meshes.Sweep();
}

void GlRenderBackend::DrawBackground(const Camera& camera) {
    const Color top = camera.BackgroundColor(), bottom = camera.BackgroundBottomColor();
    glClearColor(top.r, top.g, top.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With equal colours the clear has already painted the whole background.
    if (top.r == bottom.r && top.g == bottom.g && top.b == bottom.b)
        return;
    // The gradient must leave the cleared depth alone, or it could hide the objects drawn after
    // it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    screenShader.Use();
    screenShader.Set("uMode", 0);
    screenShader.Set("uTop", glm::vec4(top.r, top.g, top.b, 1.0f));
    screenShader.Set("uBottom", glm::vec4(bottom.r, bottom.g, bottom.b, 1.0f));
    // A core profile does not draw without a bound vertex array, even when the shader reads no
    // attributes.
    glBindVertexArray(screenArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::DrawVignette(const Camera& camera) {
    if (camera.Vignette() <= 0.0f)
        return;
    // Covers the finished picture whatever depth the scene left behind.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    screenShader.Use();
    screenShader.Set("uMode", 1);
    screenShader.Set("uVignette", std::clamp(camera.Vignette(), 0.0f, 1.0f));
    glBindVertexArray(screenArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::DrawCamera(Camera& camera) {
    // Depth is cleared on both paths, so only a camera's own objects can hide each other. Both
    // clears need depth writes on, which is how the previous camera's passes leave them.
    if (camera.ClearsColor())
        DrawBackground(camera);
    else
        glClear(GL_DEPTH_BUFFER_BIT);
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Vector3 eye = camera.GetTransform().Position();
    const int mask = camera.CullingMask();
    const float pulseTime = PulseTime();

    opaque.clear();
    transparent.clear();
    groundInstances.clear();
    badgeInstances.clear();
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->GetMesh() || !InMask(mask, renderer->GetGameObject().Layer()))
            continue;
        const Material& material = renderer->GetMaterial();
        // An invisible object is dropped before AppendMarks, so it leaves no shadow, glow or badge
        // either.
        if (material.color.a <= 0.0f)
            continue;
        // Taken at the object's position, not per triangle. In the left-handed view z grows away
        // from the eye.
        const float depth = (view * glm::vec4(renderer->GetTransform().Position(), 1.0f)).z;
        const Item item{renderer->GetMesh().get(), renderer, depth};
        // An alpha below 1 is enough, even when the material is not marked transparent. Only the
        // opaque branch adds marks.
        if (material.transparent || material.color.a < 1.0f) {
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
            RenderRecords::AppendMarks(*renderer, eye, pulseTime, groundInstances, badgeInstances);
        }
    }
    // Brings equal meshes together so that DrawMeshes finds them as one run: A, B, A becomes A, A,
    // B and takes two calls, not three. Which mesh comes first does not matter, as the depth test
    // settles what is seen.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
    // Blending needs the far ones first: depths 3, 8, 5 are drawn as 8, 5, 3. Grouping by mesh
    // would break that order, so only neighbours that happen to share a mesh share a call.
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    meshShader.Use();
    meshShader.Set("uViewProjection", viewProjection);
    meshShader.Set("uEye", eye);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(opaque);

    // What lies on the ground and on the objects blends over them without hiding what comes later.
    glEnable(GL_BLEND);
    // Premultiplied blending: the colour is added as it stands and what lies beneath is scaled by
    // 1 - alpha. Black at alpha 0.4 leaves 60% of the ground's colour, while a colour at alpha 0
    // only adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGround(viewProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Particles are drawn solid with depth writes on, so they need no sorting and hide the badges
    // and transparent objects behind them.
    DrawParticles(camera, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const glm::mat4 cameraToWorld = glm::inverse(view);
    // Column 1 of the inverse view is the camera's up axis in world space.
    DrawBadges(viewProjection, eye, Vector3(cameraToWorld[1]));

    if (!transparent.empty()) {
        // The program keeps the uniforms set for the opaque pass. The blend function changes
        // because this pass multiplies the colour by its alpha while blending.
        meshShader.Use();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawMeshes(transparent);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawVignette(camera);
}

void GlRenderBackend::DrawMeshes(const std::vector<Item>& items) {
    if (items.empty())
        return;
    const float time = PulseTime();
    // Records keep the order of the items, so a run of items is the same range of records in the
    // buffer.
    meshInstances.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        meshInstances[i] = RenderRecords::Mesh(*items[i].renderer, time);
    }
    Upload(meshInstanceBuffer, meshInstances);
    using M = MeshInstance;
    std::size_t first = 0;
    while (first < items.size()) {
        std::size_t last = first + 1;
        while (last < items.size() && items[last].mesh == items[first].mesh)
            ++last;
        // Get comes before the bindings below because an upload leaves vertex array 0 and the
        // mesh's own vertex buffer bound.
        const GlMesh& gpu = meshes.Get(items[first].renderer->GetMesh());
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer);
        // The draw call has no parameter for a first instance, so the attributes are pointed at
        // the run's first record instead. A record is 40 floats, 160 bytes: for A, A, B the run of
        // B starts at 2 × 160 = 320.
        const std::size_t base = first * sizeof(M);
        for (GLuint column = 0; column < 4; ++column)
            InstanceAttribute(2 + column, 4, sizeof(M), base,
                              offsetof(M, model) + column * 4 * sizeof(float));
        for (GLuint column = 0; column < 3; ++column)
            InstanceAttribute(6 + column, 4, sizeof(M), base,
                              offsetof(M, normal) + column * 4 * sizeof(float));
        InstanceAttribute(9, 4, sizeof(M), base, offsetof(M, color));
        InstanceAttribute(10, 4, sizeof(M), base, offsetof(M, material));
        InstanceAttribute(11, 4, sizeof(M), base, offsetof(M, glow));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(last - first));
        ++drawCalls;
        // The mesh's vertex array is shared with the particles' own streams: leave it without these.
        for (GLuint location = meshInstanceFirst; location <= meshInstanceLast; ++location)
            glDisableVertexAttribArray(location);
        first = last;
    }
    glBindVertexArray(0);
}

void GlRenderBackend::DrawGround(const glm::mat4& viewProjection) {
    // Blending on and depth writes off are DrawCamera's doing; this pass sets neither.
    if (groundInstances.empty())
        return;
    groundShader.Use();
    groundShader.Set("uViewProjection", viewProjection);
    Upload(groundInstanceBuffer, groundInstances);
    glBindVertexArray(groundArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(groundInstances.size()));
    ++drawCalls;
    glBindVertexArray(0);
}

void GlRenderBackend::DrawBadges(const glm::mat4& viewProjection, const Vector3& eye,
                                 const Vector3& cameraUp) {
    if (badgeInstances.empty())
        return;
    badgeShader.Use();
    badgeShader.Set("uViewProjection", viewProjection);
    badgeShader.Set("uEye", eye);
    badgeShader.Set("uCameraUp", cameraUp);
    Upload(badgeInstanceBuffer, badgeInstances);
    glBindVertexArray(badgeArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(badgeInstances.size()));
    ++drawCalls;
    glBindVertexArray(0);
}

// Gathers the visible systems into one list. The start colour travels in each record, so systems
// of different colours still share a single call.
void GlRenderBackend::DrawParticles(Camera& camera, const glm::mat4& viewProjection) {
    particleInstances.clear();
    for (ParticleSystem* system : ParticleSystem::All()) {
        if (!InMask(camera.CullingMask(), system->GetGameObject().Layer()))
            continue;
        const Color c = system->StartColor();
        for (const Particle& p : system->Particles())
            particleInstances.push_back(RenderRecords::OfParticle(p, c));
    }
    if (particleInstances.empty())
        return;
    particleShader.Use();
    particleShader.Set("uViewProjection", viewProjection);
    particleShader.Set("uEye", camera.GetTransform().Position());
    const GlMesh& gpu = meshes.Get(particleMesh);
    glBindVertexArray(gpu.vertexArray);
    // The buffer bound to GL_ARRAY_BUFFER is not part of the vertex array, so uploading here
    // leaves the sphere's own attributes as they were.
    Upload(particleInstanceBuffer, particleInstances);
    using P = ParticleInstance;
    InstanceAttribute(2, 4, sizeof(P), 0, offsetof(P, x));
    InstanceAttribute(3, 4, sizeof(P), 0, offsetof(P, r));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(particleInstances.size()));
    ++drawCalls;
    // Leaves the cached sphere with only its position and normal enabled, as DrawMeshes leaves its
    // meshes.
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
}

void GlRenderBackend::Present() {
    targets.Present();
}

RgbaImage GlRenderBackend::ReadFrame() const {
    return targets.ReadFrame();
}

// Holds the picture as of the last Present; anything drawn since then is not in it.
bool GlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
    return PngFile::Write(file, ReadFrame());
}

} // namespace Engine
