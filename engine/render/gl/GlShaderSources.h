#pragma once
// The renderer's GLSL programs, written once for desktop OpenGL 3.3 core and OpenGL ES 3.0 (phones, WebGL 2):
// only the version line in front of them differs (ShaderSource).
//
// Every program but the screen's is instanced: one draw call draws every object of a kind, whatever their
// number. The vertex layouts are those of GlRenderBackend's instance records.

#include <string>

namespace Engine::GlShaderSources {

/// `body` behind the version line of the current context (and the default precisions on OpenGL ES); `lit`
/// puts the shared lighting function Shade(base, world, normal, specular, shininess, glow) before it.
std::string ShaderSource(const char* body, bool lit = false);

/// Lit meshes: per instance a model matrix, a normal matrix, a colour, the material and a glow.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
/// Small lit spheres: per instance a centre and size, and a colour.
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
/// Soft round patches on the ground: contact shadows and glows.
extern const char* const GroundVertex;
extern const char* const GroundFragment;
/// Camera-facing signs: symbol, pips, number.
extern const char* const BadgeVertex;
extern const char* const BadgeFragment;
/// One triangle over the whole screen: the background gradient, then the vignette.
extern const char* const ScreenVertex;
extern const char* const ScreenFragment;

} // namespace Engine::GlShaderSources
