/*
 * Builds triangle meshes in code: a builder fills a vertex list and an index list and moves both
 * into the constructor, which measures the bounding box once. No method changes a mesh after that,
 * so the box stays true while renderers share the mesh. The round shapes walk the circle in
 * segments + 1 steps, and surfaces that meet at a sharp edge get separate vertices, because a
 * vertex holds a single normal. Segment and ring counts serve as divisors and loop limits, so they
 * have to be positive.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {

// The body reads the members, since the parameters have already been moved from.
Mesh::Mesh(std::string meshName, std::vector<Vertex> v, std::vector<std::uint32_t> i)
    : name(std::move(meshName)), vertices(std::move(v)), indices(std::move(i)) {
    // Without vertices there is no front() to read, and the box keeps its zero size at the origin.
    if (vertices.empty())
        return;
    // The first vertex seeds both corners; starting from zero would pull the origin into the box
    // of a shape that lies away from it.
    Vector3 lo = vertices.front().position, hi = lo;
    for (const auto& vertex : vertices) {
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    // Arrow spans x -0.3 to 0.3 and y 0 to 1, which gives centre (0, 0.5, 0) and extents (0.3,
    // 0.5, 0).
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

// phi goes from the +y pole down to the -y pole and theta once around y. The unit direction n is
// both the normal and, halved, the position. The defaults give 17 rows of 33 vertices, 561 in all.
std::shared_ptr<const Mesh> Mesh::Sphere(int segments, int rings) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Math::Pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column lies on the first again, so the quads below can use s + 1 without
        // wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            v.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // b is the vertex below a in the next row: with 32 segments, r = 1 and s = 2 give a =
            // 35 and b = 68. The order a, a + 1, b is counter-clockwise seen from outside. At the
            // poles one triangle of each pair has no area.
            const std::uint32_t a = r * row + s, b = a + row;
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return std::make_shared<const Mesh>("Sphere", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product would be zero; the two y faces
        // therefore take x instead of y.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(v.size());
        const Vector3 c = n * 0.5f;
        // With w = n x u, going round from -u-w to +u-w to +u+w is counter-clockwise seen from
        // outside, whichever face it is. Four vertices per face make 24, with 36 indices.
        v.push_back({c - u * 0.5f - w * 0.5f, n});
        v.push_back({c + u * 0.5f - w * 0.5f, n});
        v.push_back({c + u * 0.5f + w * 0.5f, n});
        v.push_back({c - u * 0.5f + w * 0.5f, n});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return std::make_shared<const Mesh>("Cube", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n(std::cos(a), 0, std::sin(a));
        v.push_back({n * 0.5f + Vector3(0, -0.5f, 0), n});
        v.push_back({n * 0.5f + Vector3(0, 0.5f, 0), n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        // Bottom vertices have even indices and top ones odd, so segment 3 joins 6, 7, 8 and 9.
        const std::uint32_t a = s * 2;
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    // The caps repeat the rim positions with normals along y; sharing the side's vertices would
    // shade the edge as if it were rounded.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 0.5f : -0.5f;
        const Vector3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        const auto center = static_cast<std::uint32_t>(v.size());
        v.push_back({Vector3(0, y, 0), n});
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            v.push_back({Vector3(std::cos(a) * 0.5f, y, std::sin(a) * 0.5f), n});
        }
        // The angle turns from +x towards +z, which is clockwise seen from above, so the top cap
        // takes its rim vertices in reverse and the bottom cap in order. The first rim vertex is
        // center + 1.
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
            if (cap == 0)
                idx.insert(idx.end(), {center, center + 2 + s, center + 1 + s});
            else
                idx.insert(idx.end(), {center, center + 1 + s, center + 2 + s});
    }
    return std::make_shared<const Mesh>("Cylinder", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Disc(float thickness, int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    // Here the angle turns from +x towards +y, counter-clockwise seen from +z, so it is the +z
    // face that takes its rim vertices in order, the other way about from Cylinder's caps.
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? thickness * 0.5f : -thickness * 0.5f;
        const Vector3 n(0, 0, face == 0 ? 1.0f : -1.0f);
        const auto center = static_cast<std::uint32_t>(v.size());
        v.push_back({Vector3(0, 0, z), n});
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            v.push_back({Vector3(std::cos(a) * 0.5f, std::sin(a) * 0.5f, z), n});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
            if (face == 0)
                idx.insert(idx.end(), {center, center + 1 + s, center + 2 + s});
            else
                idx.insert(idx.end(), {center, center + 2 + s, center + 1 + s});
    }
    // The rim's vertices follow both faces: with 32 segments a face has 1 + 33 vertices, so rim is
    // 68.
    const auto rim = static_cast<std::uint32_t>(v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n(std::cos(a), std::sin(a), 0);
        v.push_back({n * 0.5f + Vector3(0, 0, thickness * 0.5f), n});
        v.push_back({n * 0.5f - Vector3(0, 0, thickness * 0.5f), n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = rim + s * 2;
        idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return std::make_shared<const Mesh>("Disc", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Ring(float innerFraction, int segments) {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    // The cap of 0.99 leaves a band at least 0.005 wide; the default 0.8 gives an inner radius of
    // 0.4.
    const float inner = 0.5f * std::clamp(innerFraction, 0.0f, 0.99f);
    // Both faces lie at z = 0 and differ only in normal and winding, so each needs its own
    // vertices.
    for (int face = 0; face < 2; ++face) {
        const Vector3 n(0, 0, face == 0 ? 1.0f : -1.0f);
        const auto first = static_cast<std::uint32_t>(v.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 along(std::cos(a), std::sin(a), 0);
            v.push_back({along * 0.5f, n});
            v.push_back({along * inner, n});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + s * 2;
            if (face == 0)
                idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            else
                idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    return std::make_shared<const Mesh>("Ring", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    std::vector<Vertex> v = {{{-0.5f, -0.5f, 0}, {0, 0, -1}},
                             {{0.5f, -0.5f, 0}, {0, 0, -1}},
                             {{0.5f, 0.5f, 0}, {0, 0, -1}},
                             {{-0.5f, 0.5f, 0}, {0, 0, -1}}};
    // The first two triangles face -z; the other two reuse the same corners in the opposite order
    // to face +z, so both sides carry the -z normal.
    std::vector<std::uint32_t> idx = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};
    return std::make_shared<const Mesh>("Quad", std::move(v), std::move(idx));
}

std::shared_ptr<const Mesh> Mesh::Arrow() {
    const Vector3 n(0, 0, -1);
    std::vector<Vertex> v = {{{-0.12f, 0.0f, 0}, n}, {{0.12f, 0.0f, 0}, n}, {{0.12f, 0.6f, 0}, n},
                             {{-0.12f, 0.6f, 0}, n}, {{-0.3f, 0.6f, 0}, n}, {{0.3f, 0.6f, 0}, n},
                             {{0.0f, 1.0f, 0}, n}};
    // The shaft's two triangles and the head's one are listed facing +z, then again facing -z.
    std::vector<std::uint32_t> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 0, 2, 1, 0, 3, 2, 4, 6, 5};
    return std::make_shared<const Mesh>("Arrow", std::move(v), std::move(idx));
}

} // namespace Engine
