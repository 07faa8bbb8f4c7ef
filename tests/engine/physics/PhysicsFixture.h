#pragma once
// A bare scene with a physics world (no application, no frames: the tests step the world themselves), in the
// deterministic fixture, with helpers to build bodies and walls and a component that records the contact
// callbacks it receives.

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tests {

/// One received callback: which object got it, about which other object.
struct Received {
    std::string kind; // "collision" or "trigger"
    std::string self;
    std::string other;
    bool operator==(const Received&) const = default;
};

class ContactRecorder final : public Engine::Component {
    ENGINE_COMPONENT(ContactRecorder)
public:
    explicit ContactRecorder(std::vector<Received>* sink = nullptr) : log(sink) {}
    void OnCollisionEnter(const Engine::Collision& collision) override {
        last = collision;
        log->push_back({"collision", GetGameObject().Name(), collision.gameObject->Name()});
    }
    void OnTriggerEnter(Engine::Collider& other) override {
        log->push_back({"trigger", GetGameObject().Name(), other.GetGameObject().Name()});
    }
    std::vector<Received>* log;
    Engine::Collision last;
};

class PhysicsFixture : public SceneFixture {
protected:
    PhysicsFixture() { scene.Physics().SetGravity(Engine::Vector3(0.0f)); }

    Engine::GameObject& Ball(const std::string& name, const Engine::Vector3& position, float radius = 0.5f,
                             bool withBody = true) {
        Engine::GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        if (withBody)
            object.AddComponent<Engine::Rigidbody>();
        object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
        object.AddComponent<ContactRecorder>(&log);
        return object;
    }
    Engine::GameObject& Wall(const std::string& name, const Engine::Vector3& position,
                             const Engine::Vector3& size) {
        Engine::GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>().SetSize(size);
        object.AddComponent<ContactRecorder>(&log);
        return object;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            scene.Physics().Step(step);
    }
    std::vector<Received> Log(const std::string& kind) const {
        std::vector<Received> out;
        for (const auto& r : log)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

    /// The physics step of the game (Time::FixedDeltaTime).
    static constexpr float step = 0.02f;
    Engine::Scene scene{"physics", 0};
    std::vector<Received> log;
};

} // namespace Tests

/// The fixture's former namespace, for tests written against it.
namespace PhysicsTests {
using namespace Tests;
using namespace Engine;
} // namespace PhysicsTests
