/*
 * Fills a Bullet world without gravity with sleeping walls, then with balls, and puts the balls
 * back in place for another run. The constructor leaves them at rest on their grid spots; Reset
 * gives them velocities and wakes them for the steps that follow. The world holds plain pointers,
 * while the shape and object lists own what they point to.
 */
#include "bench/BareBulletBoard.h"

#include <algorithm>
#include <cmath>

namespace Bench {

namespace {
// Bullet scales velocity by (1 - damping)^dt, so this solves for the damping that makes one step's
// factor 1 / (1 + value * step). For a value of 1 and a step of 0.02 the factor is 1 / 1.02, and
// the damping 1 - (1 / 1.02)^50, about 0.63.
float DampingFor(float value) {
    return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + static_cast<double>(value) * step), 1.0 / step));
}
} // namespace

BareBulletBoard::BareBulletBoard(int ballCount)
    : count(ballCount), board(MakeBoard(ballCount)), velocities(static_cast<std::size_t>(ballCount)) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));
    for (std::size_t w = 0; w < board.walls.size(); ++w) {
        const Engine::Vector3 half = board.wallSizes[w] * 0.5f;
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        // Keeps the margin within half the thinnest half-extent: 0.05 gives 0.025, while 0.1 keeps
        // 0.04.
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
        auto wall = std::make_unique<btCollisionObject>();
        wall->setCollisionShape(box.get());
        wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        const btTransform pose(btQuaternion::getIdentity(),
                               btVector3(board.walls[w].x, board.walls[w].y, board.walls[w].z));
        wall->setWorldTransform(pose);
        wall->setInterpolationWorldTransform(pose);
        wall->setFriction(friction);
        wall->setRestitution(bounciness);
        world.addCollisionObject(wall.get());
        wall->setActivationState(ISLAND_SLEEPING);
        shapes.push_back(std::move(box));
        objects.push_back(std::move(wall));
    }
    for (int i = 0; i < count; ++i) {
        auto sphere = std::make_unique<btSphereShape>(radius);
        btVector3 inertia;
        sphere->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere.get(), inertia);
        const Engine::Vector3 spot = GridSpot(board, i);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(spot.x, spot.y, spot.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setFriction(friction);
        body->setRestitution(bounciness);
        body->setSleepingThresholds(0.1f, 0.2f);
        // A ball that moves farther than its radius in one step is swept along its path, so it
        // cannot jump through a wall.
        body->setCcdMotionThreshold(radius);
        body->setCcdSweptSphereRadius(radius * 0.9f);
        // Balls move in the x-z plane only; their rotation stays free.
        body->setLinearFactor(btVector3(1, 0, 1));
        body->setDamping(DampingFor(drag), DampingFor(angularDrag));
        world.addRigidBody(body.get());
        balls.push_back(body.get());
        shapes.push_back(std::move(sphere));
        objects.push_back(std::move(body));
    }
}

BareBulletBoard::~BareBulletBoard() {
    // The objects are destroyed before the world, whose own destructor would otherwise reach into
    // freed ones.
    for (auto& object : objects)
        world.removeCollisionObject(object.get());
}

void BareBulletBoard::Reset(int reset) {
    ScriptedVelocities(reset, velocities);
    for (int i = 0; i < count; ++i) {
        btRigidBody& body = *balls[static_cast<std::size_t>(i)];
        const Engine::Vector3 spot = GridSpot(board, i);
        const btTransform pose(btQuaternion::getIdentity(), btVector3(spot.x, spot.y, spot.z));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        const Engine::Vector3 v = velocities[static_cast<std::size_t>(i)];
        body.setLinearVelocity(btVector3(v.x, v.y, v.z));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // A ball that fell asleep in the previous run would ignore its new velocity.
        body.activate(true);
        world.updateSingleAabb(&body);
    }
}

} // namespace Bench
