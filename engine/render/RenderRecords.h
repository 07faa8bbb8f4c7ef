#pragma once
// RenderRecords: the per-object records a renderer streams to the graphics card every frame, and how they are
// made from a scene's renderers. Plain data and plain arithmetic, no graphics calls: a headless test reads
// what a frame would draw, and the GL backend uploads the same records (its shaders' vertex layouts follow
// these members, so a member moves only together with the shader that reads it).
//
// The Append functions add to the caller's vectors and never clear them, so a renderer keeps its vectors
// from frame to frame and a steady frame allocates nothing.

#include "engine/core/Math.h"
#include "engine/render/Badge.h"

#include <vector>

namespace Engine {

class MeshRenderer;
struct Particle;

/// One drawn copy of a mesh: where it stands, how its normals turn, its material and the glow on its rim.
struct MeshInstance {
    float model[16];
    float normal[12]; // three columns, each padded to four floats
    float color[4];
    float material[4]; // specular, shininess, unlit, unused
    float glow[4];     // colour times strength
};

/// A soft round patch on the ground: an object's contact shadow or its glow.
struct GroundInstance {
    static constexpr float Shadow = 0.0f;
    static constexpr float Glow = 1.0f;

    float centreRadius[4]; // world centre, then radius
    float color[4];        // premultiplied
    float kind;            // Shadow or Glow
};

/// A badge's sign, standing on the side of its object that faces the eye.
struct BadgeInstance {
    float centreSize[4];
    float sign[4]; // symbol, pips total, pips filled, number
    float symbolColor[4];
    float markColor[4];
    float ring[4];   // ring radius, pip radius, symbol size, symbol y
    float number[4]; // number height, number y
};

/// One particle: a small sphere in its system's start colour.
struct ParticleInstance {
    float x, y, z, size;
    float r, g, b, a;
};

namespace RenderRecords {

/// The strength of a badge's glow at `time` seconds, its pulse included: `glow` clamped to 0..1, swinging
/// between 0.2 and 1 of that at `pulseRate` beats per second.
float GlowStrength(const Badge& badge, float time);

/// The record of an opaque or transparent renderer, its glow taken at `pulseTime`.
MeshInstance Mesh(const MeshRenderer& renderer, float pulseTime);

/// Adds what an opaque renderer puts on the ground and on its face: its contact shadow when it casts one and
/// is near enough the ground (softer, wider and fainter as it rises, drifting away from the key light), its
/// glow when its badge has one, and its badge's sign (facing `eye`) when the badge shows one. A renderer
/// with neither, or of no size, adds nothing.
void AppendMarks(const MeshRenderer& renderer, const Vector3& eye, float pulseTime,
                 std::vector<GroundInstance>& ground, std::vector<BadgeInstance>& badges);

/// The record of a particle of a system whose start colour is `color`: it shrinks to 0.35 of its size as
/// it ages to its lifetime.
ParticleInstance OfParticle(const Particle& particle, const Color& color);

} // namespace RenderRecords

} // namespace Engine
