#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Tests {
namespace {

using namespace Engine;

using LayerCollisions = PhysicsFixture;

TEST_F(LayerCollisions, MatrixIsSymmetricAndIgnoresOutOfRangeLayers) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Physics::IgnoreLayerCollision(40, 1);
    Physics::IgnoreLayerCollision(-1, 1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(LayerCollisions, IgnoredLayersPassThroughUntilTheyCollideAgain) {
    GameObject& ghost = Ball("ghost", Vector3(-2.0f, 0.0f, 0.0f));
    GameObject& wall = Wall("wall", Vector3(0.0f), Vector3(1.0f, 4.0f, 4.0f));
    ghost.SetLayer(8);
    wall.SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    scene.Activate();
    auto& body = *ghost.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
    Steps(50); // inside the wall now
    EXPECT_NEAR(body.Position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(log.empty());

    Physics::IgnoreLayerCollision(8, 9, false); // overlapping: they touch from the next step on
    body.SetVelocity(Vector3(0.0f));
    Steps(1);
    EXPECT_EQ(log.size(), 2u);

    // Moving the ball to an ignored layer ends the contact; moving it back begins it again.
    ghost.GetTransform().SetPosition(Vector3(0.8f, 0.0f, 0.0f));
    body.SetVelocity(Vector3(0.0f));
    Physics::IgnoreLayerCollision(7, 9);
    ghost.SetLayer(7);
    Steps(3);
    EXPECT_EQ(log.size(), 2u);
    ghost.SetLayer(8);
    Steps(1);
    EXPECT_EQ(log.size(), 4u);
}

// A collider whose layer meets no layer at all (the drag surface under the board) is kept where only rays
// look; it must still be hit by them, never touch a ball, and become solid again once its layer collides.
TEST_F(LayerCollisions, AColliderOnALayerThatMeetsNothingIsOnlyHitByRays) {
    GameObject& surface = Wall("surface", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 0.2f, 40.0f));
    GameObject& roof = Wall("roof", Vector3(0.0f, 5.0f, 0.0f), Vector3(2.0f, 0.2f, 2.0f));
    surface.SetLayer(8);
    for (int layer = 0; layer < Physics::LayerCount; ++layer)
        Physics::IgnoreLayerCollision(8, layer);
    GameObject& ball = Ball("ball", Vector3(0.0f, 0.0f, 0.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(0.0f, -1.0f, 0.0f));
    Steps(50); // falls through the surface
    EXPECT_LT(body.Position().y, -0.8f);
    EXPECT_TRUE(log.empty());

    RaycastHit hit;
    ASSERT_TRUE(scene.Physics().Raycast(Ray{Vector3(3.0f, 10.0f, 3.0f), Vector3(0.0f, -1.0f, 0.0f)}, 20.0f,
                                        Physics::LayerBit(8), hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &surface);
    EXPECT_NEAR(hit.point.y, -0.4f, 1e-4f);
    // Of the two worlds' hits, the nearer one wins: the roof, over the surface, then the surface alone.
    ASSERT_TRUE(
        scene.Physics().Raycast(Ray{Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)}, 20.0f, ~0, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &roof);
    ASSERT_TRUE(
        scene.Physics().Raycast(Ray{Vector3(0.0f, 4.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)}, 20.0f, ~0, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &surface);

    Physics::IgnoreLayerCollision(8, 0, false); // solid again: the ball coming back up meets it
    body.SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
    Steps(30);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_LT(body.Position().y, -0.8f);
}

} // namespace
} // namespace Tests
