#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using ContactDispatch = PhysicsFixture;

TEST_F(ContactDispatch, RestingPairReportsOneBeginToBothSides) {
    // A ball pushed against a wall by a constant force stays in contact for many steps.
    GameObject& ball = Ball("ball", Vector3(0.0f, 0.0f, 0.0f));
    Wall("wall", Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100; ++i) {
        body.AddForce(Vector3(5.0f, 0.0f, 0.0f));
        Steps(1);
    }
    const std::vector<Received> expected{{"collision", "ball", "wall"}, {"collision", "wall", "ball"}};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 0.05f);
}

} // namespace
} // namespace PhysicsTests
