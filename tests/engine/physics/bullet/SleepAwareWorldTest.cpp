#include "engine/physics/bullet/SleepAwareWorld.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Tests {
namespace {

// The engine's world must step exactly as Bullet's own: replays recorded on one build play on every other.
// Two worlds with the same falling, spinning, colliding spheres; one is Bullet's, one the engine's.
template <class World> struct SphereWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape sphere{0.5f};
    btBoxShape floorShape{btVector3(20.0f, 0.5f, 20.0f)};
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    SphereWorld() {
        btRigidBody::btRigidBodyConstructionInfo ground(0.0f, nullptr, &floorShape);
        ground.m_startWorldTransform.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
        floor = std::make_unique<btRigidBody>(ground);
        world.addRigidBody(floor.get());
        btVector3 inertia;
        sphere.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < 12; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
            info.m_startWorldTransform.setOrigin(
                btVector3(0.3f * float(i % 4), 1.0f + 1.1f * float(i), 0.2f * float(i % 3)));
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setLinearVelocity(btVector3(float(i % 5) - 2.0f, 0.0f, float(i % 3) - 1.0f));
            body->setAngularVelocity(btVector3(0.0f, 3.0f * float(i % 2), 1.0f));
            world.addRigidBody(body.get());
        }
    }
    ~SphereWorld() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        world.removeRigidBody(floor.get());
    }
    // Each body's damping from `first`: more pairs than the world keeps factors for, zero and full damping.
    void Damp(int first) {
        static constexpr float dampings[] = {0.0f,  0.05f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f,
                                             0.01f, 0.3f,  0.7f, 0.02f, 0.6f, 0.45f};
        constexpr int count = int(std::size(dampings));
        for (int i = 0; i < int(bodies.size()); ++i)
            bodies[std::size_t(i)]->setDamping(dampings[(first + i) % count],
                                               dampings[(first + 2 * i + 1) % count]);
    }
};

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}

TEST(SleepAwareWorld, StepsBitForBitAsBulletsOwnWorld) {
    SphereWorld<btDiscreteDynamicsWorld> bullet;
    SphereWorld<Engine::SleepAwareWorld> engine;
    const btScalar steps[] = {1.0f / 60.0f, 1.0f / 50.0f};
    int asleep = 0;
    for (int frame = 0; frame < 900; ++frame) {
        if (frame % 150 == 0) {
            // New dampings mid-game, and a new step length: a kept factor must not outlive its arguments.
            bullet.Damp(frame / 150);
            engine.Damp(frame / 150);
        }
        const btScalar step = steps[(frame / 300) % 2];
        bullet.world.stepSimulation(step, 0, step);
        engine.world.stepSimulation(step, 0, step);
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i) {
            const btRigidBody& expected = *bullet.bodies[i];
            const btRigidBody& actual = *engine.bodies[i];
            ASSERT_TRUE(SameBits(actual.getLinearVelocity(), expected.getLinearVelocity()))
                << "body " << i << ", frame " << frame;
            ASSERT_TRUE(SameBits(actual.getAngularVelocity(), expected.getAngularVelocity()))
                << "body " << i << ", frame " << frame;
            ASSERT_TRUE(
                SameBits(actual.getWorldTransform().getOrigin(), expected.getWorldTransform().getOrigin()))
                << "body " << i << ", frame " << frame;
            asleep += actual.getActivationState() == ISLAND_SLEEPING;
        }
    }
    // The spheres settled on the floor for some of those frames, so skipping sleepers was covered too.
    EXPECT_GT(asleep, 0);
}

TEST(SleepAwareWorld, DampingFactorIsBulletsPow) {
    SphereWorld<Engine::SleepAwareWorld> engine;
    // Asked again and again, in an order that pushes kept factors out, each answer stays btPow's own.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20; ++i) {
            const btScalar base = 1.0f - 0.05f * float(i);
            const btScalar exponent = (i % 2 ? 1.0f / 60.0f : 1.0f / 30.0f);
            const btScalar expected = btPow(base, exponent);
            const btScalar actual = engine.world.DampingFactor(base, exponent);
            EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << base << "^" << exponent;
        }
}

} // namespace
} // namespace Tests
