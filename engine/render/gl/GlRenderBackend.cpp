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
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u);
}

void Put(float* to, const Color& c) {
    to[0] = c.r;
    to[1] = c.g;
    to[2] = c.b;
    to[3] = c.a;
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// Points attribute `location` (`floats` wide) at member `offset` of records of `stride` bytes that start
/// `base` bytes into the bound buffer, one record per instance.
void InstanceAttribute(GLuint location, GLint floats, std::size_t stride, std::size_t base,
                       std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(base + offset));
    glVertexAttribDivisor(location, 1);
}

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
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    return array;
}

/// The glow's strength now, with its pulse.
float GlowStrength(const Badge& badge, float time) {
    const float strength = std::clamp(badge.glow, 0.0f, 1.0f);
    if (strength <= 0.0f || badge.pulseRate <= 0.0f)
        return strength;
    return strength * (0.6f + 0.4f * std::sin(6.2831853f * badge.pulseRate * time));
}

float PulseTime() {
    return static_cast<float>(std::fmod(Time::UnscaledTime(), 3600.0));
}

constexpr GLuint meshInstanceFirst = 2, meshInstanceLast = 11;

} // namespace

GlRenderBackend::~GlRenderBackend() {
    DestroyTargets();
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
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    using G = GroundInstance;
    groundArray = CornerArray(cornerBuffer);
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

    width = std::max(1, w);
    height = std::max(1, h);
    CreateTargets();
}

bool GlRenderBackend::Finish() {
    if (!FinishShader(meshShader, "mesh", error) || !FinishShader(particleShader, "particle", error) ||
        !FinishShader(groundShader, "ground", error) || !FinishShader(badgeShader, "badge", error) ||
        !FinishShader(screenShader, "screen", error))
        return false;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the driver refused the frame buffer";
        return false;
    }
    return true;
}

void GlRenderBackend::CreateTargets() {
    glGenFramebuffers(1, &sceneFramebuffer);
    glGenRenderbuffers(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);

    glGenFramebuffers(1, &resolveFramebuffer);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
}

void GlRenderBackend::DestroyTargets() {
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteRenderbuffers(1, &resolveColor);
    sceneFramebuffer = resolveFramebuffer = sceneColor = sceneDepth = resolveColor = 0;
}

void GlRenderBackend::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width && h == height)
        return;
    width = w;
    height = h;
    DestroyTargets();
    CreateTargets();
}

void GlRenderBackend::Render(Scene&) {
    drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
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
    if (++framesDrawn % 300 == 0)
        meshes.Sweep();
}

void GlRenderBackend::DrawBackground(const Camera& camera) {
    const Color top = camera.BackgroundColor(), bottom = camera.BackgroundBottomColor();
    glClearColor(top.r, top.g, top.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (top.r == bottom.r && top.g == bottom.g && top.b == bottom.b)
        return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    screenShader.Use();
    screenShader.Set("uMode", 0);
    screenShader.Set("uTop", glm::vec4(top.r, top.g, top.b, 1.0f));
    screenShader.Set("uBottom", glm::vec4(bottom.r, bottom.g, bottom.b, 1.0f));
    glBindVertexArray(screenArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::DrawVignette(const Camera& camera) {
    if (camera.Vignette() <= 0.0f)
        return;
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
        if (material.color.a <= 0.0f)
            continue;
        const float depth = (view * glm::vec4(renderer->GetTransform().Position(), 1.0f)).z;
        const Item item{renderer->GetMesh().get(), renderer, depth};
        if (material.transparent || material.color.a < 1.0f) {
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
            CollectExtras(*renderer, eye, pulseTime);
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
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
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGround(viewProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawParticles(camera, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const glm::mat4 cameraToWorld = glm::inverse(view);
    DrawBadges(viewProjection, eye, Vector3(cameraToWorld[1]));

    if (!transparent.empty()) {
        meshShader.Use();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawMeshes(transparent);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawVignette(camera);
}

void GlRenderBackend::CollectExtras(const MeshRenderer& renderer, const Vector3& eye, float pulseTime) {
    const ContactShadow& shadow = renderer.Shadow();
    const Badge& badge = renderer.Badge();
    if (!shadow.cast && !badge.Shows())
        return;
    const Bounds bounds = renderer.WorldBounds();
    const float radius = renderer.WorldRadius();
    if (radius <= 0.0f)
        return;
    const Vector3 centre = bounds.center;
    if (shadow.cast) {
        // Softer, wider and fainter as the object rises; a little away from the key light.
        const float rise = std::max(0.0f, bounds.Min().y - shadow.groundY);
        const float fade = std::clamp(1.0f - rise / (radius * 4.0f), 0.0f, 1.0f);
        if (fade > 0.0f) {
            GroundInstance g{};
            const float r = radius * shadow.size * (1.0f + rise / (radius * 3.0f));
            const float drift = 0.25f * radius + 0.4f * rise;
            g.centreRadius[0] = centre.x + 0.35f * drift;
            g.centreRadius[1] = shadow.groundY + 0.004f;
            g.centreRadius[2] = centre.z + 0.55f * drift;
            g.centreRadius[3] = r;
            g.color[3] = std::clamp(shadow.opacity, 0.0f, 1.0f) * fade;
            g.kind = 0.0f;
            groundInstances.push_back(g);
        }
    }
    if (badge.glow > 0.0f) {
        const float strength = GlowStrength(badge, pulseTime);
        GroundInstance g{};
        g.centreRadius[0] = centre.x;
        g.centreRadius[1] = (shadow.cast ? shadow.groundY : bounds.Min().y) + 0.006f;
        g.centreRadius[2] = centre.z;
        g.centreRadius[3] = radius * 2.1f;
        const Color c = badge.glowColor;
        g.color[0] = c.r * strength;
        g.color[1] = c.g * strength;
        g.color[2] = c.b * strength;
        g.color[3] = 0.15f * strength;
        g.kind = 1.0f;
        groundInstances.push_back(g);
    }
    if (badge.ShowsSign()) {
        BadgeInstance b{};
        const Vector3 toEye = eye - centre;
        const float distance = glm::length(toEye);
        const Vector3 front = distance > 0.0f ? centre + toEye * (radius * 1.02f / distance) : centre;
        b.centreSize[0] = front.x;
        b.centreSize[1] = front.y;
        b.centreSize[2] = front.z;
        b.centreSize[3] = radius * badge.size;
        b.sign[0] = static_cast<float>(badge.symbol);
        b.sign[1] = static_cast<float>(std::clamp(badge.pipsTotal, 0, Badge::MaxPips));
        b.sign[2] = static_cast<float>(std::clamp(badge.pipsFilled, 0, Badge::MaxPips));
        b.sign[3] = badge.number < 0 ? -1.0f : static_cast<float>(std::min(badge.number, Badge::MaxNumber));
        Put(b.symbolColor, badge.symbolColor);
        Put(b.markColor, badge.markColor);
        const BadgeLayout layout = badge.Layout();
        b.ring[0] = layout.ringRadius;
        b.ring[1] = layout.pipRadius;
        b.ring[2] = layout.symbolSize;
        b.ring[3] = layout.symbolY;
        b.number[0] = layout.numberHeight;
        b.number[1] = layout.numberY;
        badgeInstances.push_back(b);
    }
}

void GlRenderBackend::DrawMeshes(const std::vector<Item>& items) {
    if (items.empty())
        return;
    const float time = PulseTime();
    meshInstances.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MeshRenderer& renderer = *items[i].renderer;
        const Material& material = renderer.GetMaterial();
        MeshInstance& m = meshInstances[i];
        const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
        std::copy_n(glm::value_ptr(model), 16, m.model);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row)
                m.normal[column * 4 + row] = normal[column][row];
            m.normal[column * 4 + 3] = 0.0f;
        }
        Put(m.color, material.color);
        m.material[0] = material.specular;
        m.material[1] = material.shininess;
        m.material[2] = material.unlit ? 1.0f : 0.0f;
        m.material[3] = 0.0f;
        const Badge& badge = renderer.Badge();
        const float strength = GlowStrength(badge, time);
        m.glow[0] = badge.glowColor.r * strength;
        m.glow[1] = badge.glowColor.g * strength;
        m.glow[2] = badge.glowColor.b * strength;
        m.glow[3] = 0.0f;
    }
    Upload(meshInstanceBuffer, meshInstances);
    using M = MeshInstance;
    std::size_t first = 0;
    while (first < items.size()) {
        std::size_t last = first + 1;
        while (last < items.size() && items[last].mesh == items[first].mesh)
            ++last;
        const GlMesh& gpu = meshes.Get(items[first].renderer->GetMesh());
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer);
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

void GlRenderBackend::DrawParticles(Camera& camera, const glm::mat4& viewProjection) {
    particleInstances.clear();
    for (ParticleSystem* system : ParticleSystem::All()) {
        if (!InMask(camera.CullingMask(), system->GetGameObject().Layer()))
            continue;
        const Color c = system->StartColor();
        for (const Particle& p : system->Particles()) {
            const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            const float size = p.size * (0.35f + 0.65f * life);
            particleInstances.push_back(
                {p.position.x, p.position.y, p.position.z, size, c.r, c.g, c.b, 1.0f});
        }
    }
    if (particleInstances.empty())
        return;
    particleShader.Use();
    particleShader.Set("uViewProjection", viewProjection);
    particleShader.Set("uEye", camera.GetTransform().Position());
    const GlMesh& gpu = meshes.Get(particleMesh);
    glBindVertexArray(gpu.vertexArray);
    Upload(particleInstanceBuffer, particleInstances);
    using P = ParticleInstance;
    InstanceAttribute(2, 4, sizeof(P), 0, offsetof(P, x));
    InstanceAttribute(3, 4, sizeof(P), 0, offsetof(P, r));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(particleInstances.size()));
    ++drawCalls;
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
}

void GlRenderBackend::Present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
}

RgbaImage GlRenderBackend::ReadFrame() const {
    RgbaImage image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    image.pixels.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row),
            row, image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // a screenshot is opaque whatever alpha the widgets left behind
    return image;
}

bool GlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
    return PngFile::Write(file, ReadFrame());
}

} // namespace Engine
