/*
 * Builds the ball sets and the templates behind them. The constructor calls AddSet once per set,
 * and AddSet makes a death effect and then a ball for each look, because the ball is given a
 * pointer to its effect. The links between effects, balls and sets are raw pointers into objects
 * owned by the templates and sets vectors, so nothing may be removed from these while a set is in
 * use.
 */
#include "content/balls/BallTemplates.h"

#include "content/look/Palette.h"
#include "content/scenes/GameLayers.h"
#include "content/shop/BallShapes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallPhysicHandler.h"
#include "game/feedback/SelfDestruction.h"

namespace Content {

using MainGame::Balls::BallType;

const BallTemplates& BallTemplates::Get() {
    // The constructor runs inside this initialisation, so nothing it calls may call Get() again.
    // BallMesh() can be used there because it keeps its mesh in a static of its own.
    static const BallTemplates content;
    return content;
}

std::shared_ptr<const Engine::Mesh> BallTemplates::BallMesh() {
    static const std::shared_ptr<const Engine::Mesh> mesh = [] {
        const auto unit = Engine::Mesh::Sphere(24, 12);
        std::vector<Engine::Vertex> vertices = unit->Vertices();
        // The generated sphere has half the radius needed, so its positions are doubled on a copy.
        // An even scale leaves directions unchanged, so the other vertex data can stay as it is.
        for (auto& vertex : vertices)
            vertex.position *= 2.0f;
        return std::make_shared<const Engine::Mesh>("BallSphere", std::move(vertices), unit->Indices());
    }();
    return mesh;
}

std::unique_ptr<Engine::Template> BallTemplates::MakeDeathEffect(const std::string& name,
                                                                 const Engine::Color& color) {
    auto effect = std::make_unique<Engine::Template>(name);
    Engine::GameObject& root = effect->Root();
    root.SetLayer(GameLayers::Effect);
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.burstCount = 28;
    particles.startSpeed = 2.5f;
    particles.startLifetime = 0.6f;
    particles.startSize = 0.08f;
    particles.SetStartColor(color);
    auto& destruction = root.AddComponent<MainGame::Feedback::SelfDestruction>();
    destruction.SetDestructionType(MainGame::Feedback::SelfDestruction::DestructionType::Destroy);
    // Longer than the particles' lifetime of 0.6 s, so the burst has faded before its object goes.
    // Raise this too if the lifetime grows beyond it.
    destruction.SetDestructionDelayTime(1.0f);
    effect->Validate();
    return effect;
}

std::unique_ptr<Engine::Template> BallTemplates::MakeBall(const std::string& name, const BallLook& look,
                                                          const Engine::GameObject* deathEffect) {
    auto ballTemplate = std::make_unique<Engine::Template>(name);
    Engine::GameObject& root = ballTemplate->Root();
    root.SetTag(BallTag);
    // The aim path casts against this layer along with the scenery, which is how its line stops at
    // balls.
    root.SetLayer(GameLayers::Ball);
    root.GetTransform().SetLocalScale(Engine::Vector3(DefaultScale));

    auto& ball = root.AddComponent<MainGame::Balls::Ball>();
    ball.SetType(look.type);
    ball.SetDeathEffect(deathEffect);
    ball.SetDeathEffectColor(look.color);
    root.AddComponent<MainGame::Balls::BallMovement>();
    auto& handler = root.AddComponent<MainGame::Balls::BallPhysicHandler>();
    handler.SetPhysicParam(&ball);

    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetMass(1.0f);
    body.SetUseGravity(false);
    body.SetDrag(0.9f);
    body.SetAngularDrag(0.5f);
    body.SetConstraints(Engine::RigidbodyConstraints::FreezePositionY);

    auto& collider = root.AddComponent<Engine::SphereCollider>();
    // Matches the mesh's radius of 1, so the root's scale sizes picture and collider alike: at
    // 0.25 both have a radius of 0.25. Changing only one would make balls touch at a distance that
    // doesn't fit their look.
    collider.SetRadius(1.0f);
    collider.SetBounciness(0.4f);
    collider.SetFriction(0.2f);

    Engine::Material material;
    material.color = look.color;
    material.specular = 0.5f;
    // The colour sits in the material and not in the mesh, which lets balls of every colour share
    // one sphere.
    auto& renderer = root.AddComponent<Engine::MeshRenderer>(look.mesh ? look.mesh : BallMesh(), material);
    Engine::ContactShadow shadow;
    shadow.cast = true;
    renderer.SetShadow(shadow);

    ballTemplate->Validate();
    return ballTemplate;
}

void BallTemplates::AddSet(const std::string& name, const std::vector<BallLook>& looks,
                           bool colourBlindSafe) {
    auto set = std::make_unique<MainGame::Balls::BallSet>();
    set->SetName(name);
    for (const BallLook& look : looks) {
        const std::string ballName = name + std::string(MainGame::Balls::BallTypeName(look.type)) + "Ball";
        templates.push_back(MakeDeathEffect(ballName + "DeathEffect", look.color));
        // Taken before the next push_back, after which back() is the ball. The pointer outlasts
        // the vector's growth, since that moves only the unique_ptrs and not the templates they
        // own.
        const Engine::GameObject* effect = &templates.back()->Root();
        templates.push_back(MakeBall(ballName, look, effect));
        set->SetBall(look.type, templates.back()->Root().GetComponent<MainGame::Balls::Ball>());
    }
    set->Validate();
    // Must come before the move below, which leaves set null. The stored pointer stays valid
    // because the BallSet itself doesn't move.
    if (colourBlindSafe)
        safeSets.push_back(set.get());
    sets.push_back(std::move(set));
}

BallTemplates::BallTemplates() {
    // The order of these calls is the order of Sets(), and DefaultSet() returns the first, so
    // Classic has to stay on top. A look without a third value has a null mesh and gets the round
    // ball; here only Grey brings its own shape.
    AddSet("Classic",
           {{BallType::Red, Palette::Red},
            {BallType::Purple, Palette::Purple},
            {BallType::Yellow, Palette::Yellow},
            {BallType::Green, Palette::Green},
            {BallType::Blue, Palette::Blue},
            {BallType::Grey, Palette::Grey, BallShapes::Mine()}},
           true);
    // Passing false keeps this set out of ColourBlindSafeSets(), but it's still listed in Sets().
    AddSet("Pastel",
           {{BallType::Red, Engine::Color::FromHex(0xF48FB1)},
            {BallType::Purple, Engine::Color::FromHex(0xB39DDB)},
            {BallType::Yellow, Engine::Color::FromHex(0xFFF59D)},
            {BallType::Green, Engine::Color::FromHex(0xA5D6A7)},
            {BallType::Blue, Engine::Color::FromHex(0x90CAF9)},
            {BallType::Grey, Engine::Color::FromHex(0x9E9E9E), BallShapes::Mine()}},
           false);
    AddSet("Neon",
           {{BallType::Red, Engine::Color::FromHex(0xFF1744)},
            {BallType::Purple, Engine::Color::FromHex(0xD500F9)},
            {BallType::Yellow, Engine::Color::FromHex(0xFFEA00)},
            {BallType::Green, Engine::Color::FromHex(0x00E676)},
            {BallType::Blue, Engine::Color::FromHex(0x2979FF)},
            {BallType::Grey, Engine::Color::FromHex(0x424242), BallShapes::Mine()}},
           false);
}

} // namespace Content
