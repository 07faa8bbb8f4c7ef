/*
 * Tests how pairs of layers are made to ignore each other, first in the matrix alone and then with
 * a ball sent through a wall. A contact that begins adds two entries to the fixture's log, one for
 * each side, so the log's size counts contacts.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace PhysicsTests {
namespace {

class LayerCollisions : public PhysicsFixture {
protected:
    // The matrix is static and outlives the scene, so a pair ignored here would stay ignored in
    // later tests.
    ~LayerCollisions() override { Physics::ResetLayerCollisions(); }
};

TEST_F(LayerCollisions, MatrixIsSymmetricAndIgnoresOutOfRangeLayers) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Physics::IgnoreLayerCollision(40, 1);
    Physics::IgnoreLayerCollision(-1, 1);
    // Clamping -1 to layer 0 would have made this pair ignored.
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
    // At speed 2 the ball covers the 2 units to the wall's middle in 50 steps of 0.02 s.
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
    // The end of a contact is not logged, so the count stays.
    EXPECT_EQ(log.size(), 2u);
    ghost.SetLayer(8);
    Steps(1);
    EXPECT_EQ(log.size(), 4u);
}

} // namespace
} // namespace PhysicsTests
