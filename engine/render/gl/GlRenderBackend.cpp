#include "engine/render/gl/GlRenderBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <vector>

namespace Engine {

namespace {

constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Per particle: centre and size, then colour.
constexpr const char* particleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aCentreSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + aPosition * aCentreSize.w;
    vWorld = world;
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* shading = R"(
uniform vec3 uEye;
uniform float uSpecular;
uniform float uShininess;
uniform int uUnlit;
const vec3 keyDirection = normalize(vec3(-0.35, 1.0, -0.55));
const vec3 fillDirection = normalize(vec3(0.6, 0.35, 0.4));
const vec3 sky = vec3(0.62, 0.68, 0.80);
const vec3 ground = vec3(0.30, 0.27, 0.25);
vec4 Shade(vec4 base, vec3 world, vec3 normal) {
    if (uUnlit != 0)
        return base;
    vec3 n = normalize(normal);
    vec3 v = normalize(uEye - world);
    // Two-sided: flat pieces (quads, discs) light the same from either face.
    if (dot(n, v) < 0.0)
        n = -n;
    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5) * 0.45;
    float key = max(dot(n, keyDirection), 0.0) * 0.75;
    float fill = max(dot(n, fillDirection), 0.0) * 0.18;
    vec3 h = normalize(keyDirection + v);
    float highlight = uSpecular * pow(max(dot(n, h), 0.0), max(uShininess, 1.0)) * step(0.0, dot(n, keyDirection));
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 lit = base.rgb * (ambient + key + fill + rim) + vec3(highlight);
    return vec4(min(lit, vec3(1.0)), base.a);
}
)";

constexpr const char* meshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = Shade(uColor, vWorld, vNormal); }
)";

constexpr const char* particleFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = Shade(vColor, vWorld, vNormal); }
)";

/// The shaders are written once for desktop OpenGL 3.3 and OpenGL ES 3.0 (phones, browsers); only the
/// preamble differs.
std::string VertexSource(const char* body) {
    return std::string(GlShaderPreamble()) + body;
}
std::string FragmentSource(const char* main) {
    return std::string(GlShaderPreamble()) + shading + main;
}

bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u);
}

struct ParticleInstance {
    float x, y, z, size;
    float r, g, b, a;
};

} // namespace

GlRenderBackend::~GlRenderBackend() {
    DestroyTargets();
    if (particleInstances)
        glDeleteBuffers(1, &particleInstances);
}

bool GlRenderBackend::Initialize(int w, int h, int msaaSamples) {
    if (!meshShader.Build(VertexSource(meshVertex).c_str(), FragmentSource(meshFragmentMain).c_str())) {
        error = "mesh shader: " + meshShader.Error();
        return false;
    }
    if (!particleShader.Build(VertexSource(particleVertex).c_str(),
                              FragmentSource(particleFragmentMain).c_str())) {
        error = "particle shader: " + particleShader.Error();
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (msaaSamples < 0) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("Software") != std::string::npos;
        msaaSamples = software ? 0 : 4;
    }
    samples = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    if (samples == 1)
        samples = 0;
    particleMesh = Mesh::Sphere(10, 6);
    glGenBuffers(1, &particleInstances);
    width = std::max(1, w);
    height = std::max(1, h);
    CreateTargets();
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

void GlRenderBackend::DrawCamera(Camera& camera) {
    if (camera.ClearsColor()) {
        const Color bg = camera.BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Vector3 eye = camera.GetTransform().Position();
    const int mask = camera.CullingMask();

    struct Item {
        MeshRenderer* renderer;
        float depth;
    };
    std::vector<Item> opaque, transparent;
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->GetMesh() || !InMask(mask, renderer->GetGameObject().Layer()))
            continue;
        const Material& material = renderer->GetMaterial();
        if (material.color.a <= 0.0f)
            continue;
        const float depth = (view * glm::vec4(renderer->GetTransform().Position(), 1.0f)).z;
        (material.transparent || material.color.a < 1.0f ? transparent : opaque).push_back({renderer, depth});
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    meshShader.Use();
    meshShader.Set("uViewProjection", viewProjection);
    meshShader.Set("uEye", eye);
    auto draw = [&](const Item& item) {
        const MeshRenderer& renderer = *item.renderer;
        const Material& material = renderer.GetMaterial();
        const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
        meshShader.Set("uModel", model);
        meshShader.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
        meshShader.Set("uColor",
                       glm::vec4(material.color.r, material.color.g, material.color.b, material.color.a));
        meshShader.Set("uSpecular", material.specular);
        meshShader.Set("uShininess", material.shininess);
        meshShader.Set("uUnlit", material.unlit ? 1 : 0);
        const GlMesh& gpu = meshes.Get(renderer.GetMesh());
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque)
        draw(item);

    DrawParticles(camera, viewProjection);

    if (!transparent.empty()) {
        meshShader.Use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item& item : transparent)
            draw(item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlRenderBackend::DrawParticles(Camera& camera, const glm::mat4& viewProjection) {
    std::vector<ParticleInstance> instances;
    for (ParticleSystem* system : ParticleSystem::All()) {
        if (!InMask(camera.CullingMask(), system->GetGameObject().Layer()))
            continue;
        const Color c = system->StartColor();
        for (const Particle& p : system->Particles()) {
            const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            const float size = p.size * (0.35f + 0.65f * life);
            instances.push_back({p.position.x, p.position.y, p.position.z, size, c.r, c.g, c.b, 1.0f});
        }
    }
    if (instances.empty())
        return;
    particleShader.Use();
    particleShader.Set("uViewProjection", viewProjection);
    particleShader.Set("uEye", camera.GetTransform().Position());
    particleShader.Set("uSpecular", 0.25f);
    particleShader.Set("uShininess", 24.0f);
    particleShader.Set("uUnlit", 0);
    const GlMesh& gpu = meshes.Get(particleMesh);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
                 instances.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    // The sphere's vertex array is shared with mesh renderers: leave it without the instance streams.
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
