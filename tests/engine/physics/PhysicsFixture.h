#pragma once
// A headless scene with a physics world, helpers to build bodies and walls, and a component that records
// the contact callbacks it receives.

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PhysicsTests {

using namespace Engine;

/// One received callback: which object got it, about which other object.
struct Received {
    std::string kind; // "collision" or "trigger"
    std::string self;
    std::string other;
    bool operator==(const Received&) const = default;
};

class ContactRecorder final : public Component {
    ENGINE_COMPONENT(ContactRecorder)
public:
    explicit ContactRecorder(std::vector<Received>* sink = nullptr) : log(sink) {}
    void OnCollisionEnter(const Collision& collision) override {
        last = collision;
        log->push_back({"collision", GetGameObject().Name(), collision.gameObject->Name()});
    }
    void OnTriggerEnter(Collider& other) override {
        log->push_back({"trigger", GetGameObject().Name(), other.GetGameObject().Name()});
    }
    std::vector<Received>* log;
    Collision last;
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { scene.Physics().SetGravity(Vector3(0.0f)); }

    GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f,
                     bool withBody = true) {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        if (withBody)
            object.AddComponent<Rigidbody>();
        object.AddComponent<SphereCollider>().SetRadius(radius);
        object.AddComponent<ContactRecorder>(&log);
        return object;
    }
    GameObject& Wall(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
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

    static constexpr float step = 0.02f;
    Scene scene{"physics", 0};
    std::vector<Received> log;
};

} // namespace PhysicsTests
