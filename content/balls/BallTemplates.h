#pragma once
// The ball content of the game: one ball template per colour and ball set, the death effects, and the ball
// sets the shop sells. Built once, on first use, and kept for the whole process (templates outlive scenes).
//
// A ball template's root object carries, in this order: Ball (colour, death effect, effect colour),
// BallMovement, BallPhysicHandler (its payload is the template's own Ball), a Rigidbody held in the board's
// plane (FreezePositionY, no gravity), a SphereCollider of radius 1 (so the ball's world radius is its
// scale), and a MeshRenderer with a sphere of radius 1 in the ball's colour. Its tag is "Ball", its layer
// GameLayers::Ball and its local scale BallTemplates::DefaultScale on every axis. Each ball has its own death
// effect, a particle burst in the ball's colour, and casts a soft shadow on the board. The default set's grey
// destroyer is a spiked mine.

#include "engine/core/Color.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "game/balls/BallSet.h"
#include "game/balls/BallType.h"

#include <memory>
#include <string>
#include <vector>

namespace Content {

/// One colour of a ball set: how its balls look.
struct BallLook {
    MainGame::Balls::BallType type;
    Engine::Color color;
    /// The ball's shape instead of the round ball (fitting a radius of 1); null for the round ball.
    std::shared_ptr<const Engine::Mesh> mesh = nullptr;
};

class BallTemplates {
public:
    static constexpr float DefaultScale = 0.25f;
    static constexpr const char* BallTag = "Ball";

    /// The shared content (built at the first call).
    static const BallTemplates& Get();

    /// The ball sets, in shop order; the first is the one a new player starts with.
    const std::vector<std::unique_ptr<MainGame::Balls::BallSet>>& Sets() const { return sets; }
    const MainGame::Balls::BallSet& DefaultSet() const { return *sets.front(); }
    /// The sets whose colours are chosen to stay apart under the common colour-vision deficiencies.
    const std::vector<const MainGame::Balls::BallSet*>& ColourBlindSafeSets() const { return safeSets; }

    /// A sphere mesh of radius 1, shared by every ball.
    static std::shared_ptr<const Engine::Mesh> BallMesh();
    /// Builds a ball template of `look`, named `name`, whose death effect is `deathEffect` (may be null).
    /// The ball gives the effect its colour again when it spawns it.
    static std::unique_ptr<Engine::Template> MakeBall(const std::string& name, const BallLook& look,
                                                      const Engine::GameObject* deathEffect);
    /// Builds a death effect: a burst of particles of `color` that removes itself after a second. (The ball
    /// that spawns it colours it again, so one white effect can serve balls of every colour.)
    static std::unique_ptr<Engine::Template>
    MakeDeathEffect(const std::string& name, const Engine::Color& color = Engine::Color::White());

private:
    BallTemplates();
    void AddSet(const std::string& name, const std::vector<BallLook>& looks, bool colourBlindSafe);

    std::vector<std::unique_ptr<Engine::Template>> templates; // balls and their death effects
    std::vector<std::unique_ptr<MainGame::Balls::BallSet>> sets;
    std::vector<const MainGame::Balls::BallSet*> safeSets;
};

} // namespace Content
