/*
 * Plays one seeded board twice, each time in a Scene of its own, and requires both runs to give
 * the same contacts in the same order and the same end positions. PlayBoard builds walls and
 * balls, activates the scene, pushes each ball once, steps the world and returns what it gathered.
 * Nothing is compared with stored numbers, only one run with the other.
 */
#include "engine/core/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Tests {
namespace {

using namespace Engine;

struct BoardRun {
    std::vector<Vector3> positions;
    std::vector<Received> contacts;
};

// Twenty balls shot about a walled board with seeded random velocities, for five seconds.
BoardRun PlayBoard() {
    // Declared before scene so that it outlives it: the recorders write into run.contacts through
    // a pointer.
    BoardRun run;
    Scene scene("board", 0);
    scene.Physics().SetGravity(Vector3(0.0f));
    const auto wall = [&](const Vector3& at, const Vector3& size) {
        GameObject& w = scene.CreateGameObject("wall");
        w.GetTransform().SetPosition(at);
        w.AddComponent<BoxCollider>().SetSize(size);
    };
    wall(Vector3(-6.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 12.0f));
    wall(Vector3(6.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 12.0f));
    wall(Vector3(0.0f, 0.0f, -6.0f), Vector3(12.0f, 2.0f, 1.0f));
    wall(Vector3(0.0f, 0.0f, 6.0f), Vector3(12.0f, 2.0f, 1.0f));
    // Seeded again in each run; otherwise the second would carry on the first one's sequence and
    // draw other impulses.
    Random::InitState(7);
    std::vector<Rigidbody*> bodies;
    // Four rows of five, 2 apart: ball 7 starts at x 0, z -1.
    for (int i = 0; i < 20; ++i) {
        GameObject& ball = scene.CreateGameObject("ball" + std::to_string(i));
        ball.GetTransform().SetPosition(Vector3(-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f,
                                                -3.0f + 2.0f * static_cast<float>(i / 5)));
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetConstraints(RigidbodyConstraints::FreezePositionY);
        body.SetDrag(0.2f);
        ball.AddComponent<SphereCollider>().SetBounciness(0.8f);
        ball.AddComponent<ContactRecorder>(&run.contacts);
        bodies.push_back(&body);
    }
    scene.Activate();
    for (Rigidbody* body : bodies)
        body->AddForce(Vector3(Random::Range(-8.0f, 8.0f), 0.0f, Random::Range(-8.0f, 8.0f)),
                       ForceMode::Impulse);
    for (int i = 0; i < 250; ++i)
        scene.Physics().Step(0.02f);
    for (Rigidbody* body : bodies)
        run.positions.push_back(body->Position());
    return run;
}

TEST(PhysicsDeterminism, SameInputsGiveIdenticalPositionsAndContacts) {
    const BoardRun first = PlayBoard();
    const BoardRun second = PlayBoard();
    EXPECT_GT(first.contacts.size(), 20u) << "the balls should meet each other and the walls";
    EXPECT_EQ(first.contacts, second.contacts);
    // A mismatch ends the test here, before the loop indexes both lists.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i)
        EXPECT_EQ(first.positions[i], second.positions[i]) << "ball " << i;
}

} // namespace
} // namespace Tests
