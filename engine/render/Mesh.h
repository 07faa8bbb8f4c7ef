#pragma once
// Mesh: triangle geometry in local space, shared read-only by renderers. Procedural builders make the
// shapes the game draws (spheres, boxes, discs, arrows, quads).

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f}; ///< half the size along each axis
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

struct Vertex {
    Vector3 position;
    Vector3 normal;
};

class Mesh {
public:
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    const std::string& Name() const { return name; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    /// Axis-aligned box around the vertices, in local space.
    const Bounds& LocalBounds() const { return bounds; }

    /// Sphere of radius 0.5 (diameter 1) centred on the origin.
    static std::shared_ptr<const Mesh> Sphere(int segments = 32, int rings = 16);
    /// Cube of side 1 centred on the origin.
    static std::shared_ptr<const Mesh> Cube();
    /// Flat disc of radius 0.5 in the x-y plane, with thickness along z.
    static std::shared_ptr<const Mesh> Disc(float thickness = 0.1f, int segments = 32);
    /// Flat square of side 1 in the x-y plane, facing -z and +z.
    static std::shared_ptr<const Mesh> Quad();
    /// Flat arrow in the x-y plane pointing along +y, 1 long and 0.6 wide, base at the origin.
    static std::shared_ptr<const Mesh> Arrow();
    /// Flat ring in the x-y plane, outer radius 0.5, inner radius 0.5 × innerFraction, seen from both sides.
    static std::shared_ptr<const Mesh> Ring(float innerFraction = 0.8f, int segments = 48);
    /// Cylinder of radius 0.5 and height 1 along y, centred on the origin.
    static std::shared_ptr<const Mesh> Cylinder(int segments = 24);

private:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
};

} // namespace Engine
