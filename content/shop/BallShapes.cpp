/*
 * Computes the shop balls' meshes in code, centred on the origin and roughly the size of a ball of
 * radius 1, so they can stand in for a sphere. Most shapes are put together with MeshBuilder,
 * which appends pieces to one vertex list and one index list; the ring and the can fill their own
 * lists. Each function keeps its mesh in a static variable, so the first call builds it and later
 * calls return the same shared mesh. Flat faces repeat their corners to get their own normals,
 * while curved surfaces share vertices.
 */
#include "content/shop/BallShapes.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace Content {

using Engine::Mesh;
using Engine::Vector3;
using Engine::Vertex;

namespace {

constexpr float Pi = Engine::Math::Pi;

// Indices are absolute positions in `vertices`, so pieces can be added in any order and mixed
// freely in one mesh. Build empties both lists, which makes a builder good for one mesh.
class MeshBuilder {
public:
    /// A flat-shaded triangle (its normal faces away from the origin side it was given on).
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        // The three corners must not lie on one line: the cross product would be zero and could
        // not be normalised.
        Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        // The face's centre, seen from the origin, tells which way is out. This holds for shapes
        // that surround the origin, and it frees callers from caring about corner order for the
        // sake of the normal.
        if (glm::dot(n, (a + b + c) / 3.0f) < 0.0f)
            n = -n;
        Add({a, n});
        Add({b, n});
        Add({c, n});
    }
    /// An axis-aligned box.
    void Box(const Vector3& center, const Vector3& half) {
        // 0 picks the low side and 1 the high side of an axis: with half size 0.66 around the
        // origin, corner(1, 0, 1) is (0.66, -0.66, 0.66).
        const auto corner = [&](int x, int y, int z) {
            return center + Vector3(x ? half.x : -half.x, y ? half.y : -half.y, z ? half.z : -half.z);
        };
        // Each face passes its normal explicitly, so unlike Triangle a box need not surround the
        // origin. Six faces of six vertices make 36.
        FlatQuad(corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1), {1, 0, 0});
        FlatQuad(corner(0, 0, 0), corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), {-1, 0, 0});
        FlatQuad(corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), {0, 1, 0});
        FlatQuad(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), {0, -1, 0});
        FlatQuad(corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), {0, 0, 1});
        FlatQuad(corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0), {0, 0, -1});
    }
    /// A smooth sphere.
    void Sphere(const Vector3& center, float radius, int segments, int rings) {
        // Where this sphere's vertices start; added to its indices so that it can follow other
        // pieces.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const float phi = Pi * static_cast<float>(r) / static_cast<float>(rings);
            // Runs one step past the last segment, so the seam has two columns of vertices at the
            // same place and the index loop needs no wrap-around. With 24 segments and 12 rings
            // this gives 25 × 13 = 325 vertices.
            for (int s = 0; s <= segments; ++s) {
                const float theta = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
                const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                                std::sin(phi) * std::sin(theta));
                vertices.push_back({center + n * radius, n});
            }
        }
        const auto row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
                // `a` is on ring `r` and `b` straight below it on the next; two triangles fill the
                // square between them. At the poles one of the two has no area, which does no harm
                // because the normals come from the angles and not from the triangles.
                const std::uint32_t a = base + r * row + s, b = a + row;
                indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
            }
    }
    /// A cone from a circle of `radius` around `axis` × `from` out to the tip at `axis` × `to`.
    void Spike(const Vector3& axis, float from, float to, float radius, int segments) {
        // `u` and `w` span the plane of the base circle. The helper direction changes to x for an
        // axis close to y, since the cross product of parallel vectors is zero. `axis` must have
        // length 1, or `w` and the distances along the axis would be scaled.
        const Vector3 u =
            glm::normalize(glm::cross(axis, std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
        const Vector3 w = glm::cross(axis, u);
        const Vector3 tip = axis * to;
        // Only the sides are made; the base stays open, so it has to be hidden inside another
        // piece.
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 = 2.0f * Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
            const Vector3 p0 = axis * from + (u * std::cos(a0) + w * std::sin(a0)) * radius;
            const Vector3 p1 = axis * from + (u * std::cos(a1) + w * std::sin(a1)) * radius;
            Triangle(p0, p1, tip);
        }
    }
    std::shared_ptr<const Mesh> Build(std::string name) {
        return std::make_shared<const Mesh>(std::move(name), std::move(vertices), std::move(indices));
    }

private:
    void Add(const Vertex& vertex) {
        // Read before the push, when the size equals the index the new vertex will get.
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back(vertex);
    }
    // The corners must go round the edge in order, because the quad is split along the line from
    // `a` to `c`.
    void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
        for (const Vector3* p : {&a, &b, &c, &a, &c, &d})
            Add({*p, n});
    }
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace

std::shared_ptr<const Mesh> BallShapes::Cube() {
    static const auto mesh = [] {
        MeshBuilder b;
        // Half size 0.66 puts the faces inside radius 1 and the corners, at 0.66 × √3 ≈ 1.14, a
        // little outside.
        b.Box(Vector3(0.0f), Vector3(0.66f));
        return b.Build("CubeBall");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Diamond() {
    static const auto mesh = [] {
        MeshBuilder b;
        const float r = 1.05f;
        const std::array<Vector3, 4> ring = {Vector3(r, 0, 0), Vector3(0, 0, r), Vector3(-r, 0, 0),
                                             Vector3(0, 0, -r)};
        // Each of the four edges of the ring gets one triangle to the top and one to the bottom,
        // eight faces in all. The remainder joins the last corner back to the first.
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vector3& a = ring[i];
            const Vector3& c = ring[(i + 1) % ring.size()];
            b.Triangle(a, c, Vector3(0, r, 0));
            b.Triangle(a, c, Vector3(0, -r, 0));
        }
        return b.Build("DiamondBall");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Ring() {
    static const auto mesh = [] {
        constexpr int around = 32, tube = 14;
        // `major` is the distance from the centre to the middle of the tube and `minor` the tube's
        // radius: the ring reaches out to 0.98 and leaves a hole of radius 0.26.
        constexpr float major = 0.62f, minor = 0.36f;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // Both loops include the end value, doubling the seam vertices as in Sphere: 33 × 15 = 495
        // in all.
        for (int i = 0; i <= around; ++i) {
            const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(around);
            const Vector3 out(std::cos(a), 0.0f, std::sin(a));
            for (int j = 0; j <= tube; ++j) {
                const float t = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(tube);
                // The normal turns around the tube: at t = 0 it points away from the ring's
                // centre, half a turn later towards the hole.
                const Vector3 n = out * std::cos(t) + Vector3(0, std::sin(t), 0);
                vertices.push_back({out * major + n * minor, n});
            }
        }
        const auto row = static_cast<std::uint32_t>(tube + 1);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i)
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(tube); ++j) {
                const std::uint32_t a = i * row + j, c = a + row;
                indices.insert(indices.end(), {a, c, a + 1, a + 1, c, c + 1});
            }
        return std::make_shared<const Mesh>("RingBall", std::move(vertices), std::move(indices));
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Can() {
    static const auto mesh = [] {
        const auto unit = Mesh::Cylinder(28); // radius 0.5, height 1
        // A copy, because the unit mesh is const. Scaling gives radius 0.75 and height 1.4, and
        // equal factors on x and z keep the normals valid.
        std::vector<Vertex> vertices = unit->Vertices();
        for (auto& vertex : vertices)
            vertex.position *= Vector3(1.5f, 1.4f, 1.5f);
        return std::make_shared<const Mesh>("CanBall", std::move(vertices), unit->Indices());
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Cross() {
    static const auto mesh = [] {
        MeshBuilder b;
        // Three bars of length 2, one along each axis, cross at the centre. They simply overlap
        // there and are not merged.
        b.Box(Vector3(0.0f), Vector3(1.0f, 0.3f, 0.3f));
        b.Box(Vector3(0.0f), Vector3(0.3f, 1.0f, 0.3f));
        b.Box(Vector3(0.0f), Vector3(0.3f, 0.3f, 1.0f));
        return b.Build("CrossBall");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Mine() {
    static const auto mesh = [] {
        MeshBuilder b;
        b.Sphere(Vector3(0.0f), 0.7f, 24, 12);
        // The six axes and the eight cube diagonals.
        std::vector<Vector3> axes = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int x : {-1, 1})
            for (int y : {-1, 1})
                for (int z : {-1, 1})
                    axes.push_back(glm::normalize(Vector3(x, y, z)));
        // The open bases stay out of sight: a base edge is √(0.6² + 0.2²) ≈ 0.63 from the centre,
        // inside the sphere of radius 0.7. The tips of the 14 spikes stand out to 1.08.
        for (const Vector3& axis : axes)
            b.Spike(axis, 0.6f, 1.08f, 0.2f, 8);
        return b.Build("MineBall");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> BallShapes::Gem() {
    static const auto mesh = [] {
        // Icosahedron of radius 1, each face flat.
        const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
        // The twelve corners are built from 1 and the golden ratio `t`, at distance about 1.9 from
        // the centre, so they are normalised below to bring them to radius 1.
        std::vector<Vector3> p = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        for (auto& v : p)
            v = glm::normalize(v);
        // Each row names three corners of `p`. Triangle copies them for each face, giving 60
        // vertices, so that neighbouring faces keep separate normals and the edges look sharp.
        const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
        MeshBuilder b;
        for (const auto& f : faces)
            b.Triangle(p[static_cast<std::size_t>(f[0])], p[static_cast<std::size_t>(f[1])],
                       p[static_cast<std::size_t>(f[2])]);
        return b.Build("GemBall");
    }();
    return mesh;
}

} // namespace Content
