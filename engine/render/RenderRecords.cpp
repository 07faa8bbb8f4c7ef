/*
 * Packs renderers, their shadows and badges, and particles into flat float records for drawing.
 * Mesh gives one record for the body, while AppendMarks adds up to two ground records and one sign
 * to the caller's lists, which it never clears. Both take their glow from GlowStrength, so they
 * need the same pulse time for body and ground to pulse together. Nothing is remembered between
 * calls.
 */
#include "engine/render/RenderRecords.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine::RenderRecords {

namespace {

void Put(float* to, const Color& c) {
    to[0] = c.r;
    to[1] = c.g;
    to[2] = c.b;
    to[3] = c.a;
}

} // namespace

float GlowStrength(const Badge& badge, float time) {
    const float strength = std::clamp(badge.glow, 0.0f, 1.0f);
    if (strength <= 0.0f || badge.pulseRate <= 0.0f)
        return strength;
    // The factor swings between 0.2 and 1, so a pulsing glow dims but never goes out: glow 0.5
    // runs from 0.1 to 0.5.
    return strength * (0.6f + 0.4f * std::sin(6.2831853f * badge.pulseRate * time));
}

MeshInstance Mesh(const MeshRenderer& renderer, float pulseTime) {
    const Material& material = renderer.GetMaterial();
    MeshInstance m{};
    const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
    std::copy_n(glm::value_ptr(model), 16, m.model);
    // The inverse transpose keeps normals perpendicular to the surface when the object is scaled
    // unevenly; the model matrix itself would tilt them.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    for (int column = 0; column < 3; ++column) {
        // Each column takes four floats, the last one padding, so column 1 starts at index 4.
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
    const float strength = GlowStrength(badge, pulseTime);
    m.glow[0] = badge.glowColor.r * strength;
    m.glow[1] = badge.glowColor.g * strength;
    m.glow[2] = badge.glowColor.b * strength;
    m.glow[3] = 0.0f;
    return m;
}

void AppendMarks(const MeshRenderer& renderer, const Vector3& eye, float pulseTime,
                 std::vector<GroundInstance>& ground, std::vector<BadgeInstance>& badges) {
    const ContactShadow& shadow = renderer.Shadow();
    const Badge& badge = renderer.Badge();
    if (!shadow.cast && !badge.Shows())
        return;
    const Bounds bounds = renderer.WorldBounds();
    const float radius = renderer.WorldRadius();
    // Without a mesh the radius is 0; leaving here also protects the divisions by radius below.
    if (radius <= 0.0f)
        return;
    const Vector3 centre = bounds.center;
    if (shadow.cast) {
        // Softer, wider and fainter as the object rises; a little away from the key light.
        const float rise = std::max(0.0f, bounds.Min().y - shadow.groundY);
        // For radius 0.5, size 1.5 and opacity 0.6, a rise of 1 gives fade 0.5, shadow radius 0.75
        // x 1.67 = 1.25 and darkness 0.3. At a rise of 2, four radii, the shadow is gone and no
        // record is added.
        const float fade = std::clamp(1.0f - rise / (radius * 4.0f), 0.0f, 1.0f);
        if (fade > 0.0f) {
            GroundInstance g{};
            const float r = radius * shadow.size * (1.0f + rise / (radius * 3.0f));
            const float drift = 0.25f * radius + 0.4f * rise;
            g.centreRadius[0] = centre.x + 0.35f * drift;
            // Lifted just off the ground, and below the glow's 0.006 so the two never share a
            // plane.
            g.centreRadius[1] = shadow.groundY + 0.004f;
            g.centreRadius[2] = centre.z + 0.55f * drift;
            g.centreRadius[3] = r;
            g.color[3] = std::clamp(shadow.opacity, 0.0f, 1.0f) * fade;
            g.kind = GroundInstance::Shadow;
            ground.push_back(g);
        }
    }
    if (badge.glow > 0.0f) {
        const float strength = GlowStrength(badge, pulseTime);
        GroundInstance g{};
        g.centreRadius[0] = centre.x;
        // groundY is used only when a shadow is cast; otherwise the glow lies at the bottom of the
        // object's box.
        g.centreRadius[1] = (shadow.cast ? shadow.groundY : bounds.Min().y) + 0.006f;
        g.centreRadius[2] = centre.z;
        g.centreRadius[3] = radius * 2.1f;
        const Color c = badge.glowColor;
        // The colour is already multiplied by the strength, and alpha carries a weaker share of
        // it.
        g.color[0] = c.r * strength;
        g.color[1] = c.g * strength;
        g.color[2] = c.b * strength;
        g.color[3] = 0.15f * strength;
        g.kind = GroundInstance::Glow;
        ground.push_back(g);
    }
    if (badge.ShowsSign()) {
        BadgeInstance b{};
        const Vector3 toEye = eye - centre;
        const float distance = glm::length(toEye);
        // The sign sits 1.02 radii from the centre towards the eye, just outside a ball's surface:
        // 0.51 for radius 0.5. With the eye exactly at the centre there is no direction, so it
        // stays there.
        const Vector3 front = distance > 0.0f ? centre + toEye * (radius * 1.02f / distance) : centre;
        b.centreSize[0] = front.x;
        b.centreSize[1] = front.y;
        b.centreSize[2] = front.z;
        b.centreSize[3] = radius * badge.size;
        b.sign[0] = static_cast<float>(badge.symbol);
        b.sign[1] = static_cast<float>(std::clamp(badge.pipsTotal, 0, Badge::MaxPips));
        b.sign[2] = static_cast<float>(std::clamp(badge.pipsFilled, 0, Badge::MaxPips));
        // Any negative number becomes -1, and large ones stop at MaxNumber.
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
        badges.push_back(b);
    }
}

ParticleInstance OfParticle(const Particle& p, const Color& c) {
    // A lifetime of zero or less counts as fully spent, which avoids dividing by it.
    const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    // Particles shrink to 35% of their size rather than to nothing: size 0.12 at half its life is
    // 0.12 x 0.675 = 0.081.
    const float size = p.size * (0.35f + 0.65f * life);
    // The values fill the record in order, so they must follow its field order; the colour's own
    // alpha is replaced by 1.
    return {p.position.x, p.position.y, p.position.z, size, c.r, c.g, c.b, 1.0f};
}

} // namespace Engine::RenderRecords
