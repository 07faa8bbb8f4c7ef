#pragma once
// BallShapes: the meshes that make balls tell their colour apart without colour, and the faceted gem.
// Each is centred on the origin and fits a ball of radius 1 (the size of a ball template's collider), so a
// shaped ball looks as big as a round one and is drawn at the same scale. Built once and shared read-only.

#include "engine/render/Mesh.h"

#include <memory>

namespace Content {

class BallShapes {
public:
    /// A cube with its corners just outside the ball.
    static std::shared_ptr<const Engine::Mesh> Cube();
    /// A diamond: the eight faces between the six points of the axes.
    static std::shared_ptr<const Engine::Mesh> Diamond();
    /// A ring (torus) about the y axis.
    static std::shared_ptr<const Engine::Mesh> Ring();
    /// A short cylinder along y, like a tin can.
    static std::shared_ptr<const Engine::Mesh> Can();
    /// Three crossed bars along the axes.
    static std::shared_ptr<const Engine::Mesh> Cross();
    /// A round core with fourteen spikes: the look of the grey ball that destroys what it touches.
    static std::shared_ptr<const Engine::Mesh> Mine();
    /// A flat-faceted round gem (twenty faces).
    static std::shared_ptr<const Engine::Mesh> Gem();
};

} // namespace Content
