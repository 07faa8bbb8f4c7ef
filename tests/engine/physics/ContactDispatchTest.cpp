/*
 * Checks when contact and trigger begins are sent, to whom and in what order. The tests place
 * balls and walls through the shared fixture, activate the scene, run fixed steps and compare the
 * log written by the recorders with the exact list expected. Since the whole log is compared, a
 * repeated or misplaced report fails as surely as a missing one. Later tests add components that
 * destroy or create objects inside a callback, to check that the remaining reports of the step
 * survive the change.
 */
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace Tests {
namespace {

using namespace Engine;

using ContactDispatch = PhysicsFixture;

// Each entry holds the kind, the object told and the object it met. The ball comes first because
// it is created first and so has the lower id.
const std::vector<Received> ballAndWall{{"collision", "ball", "wall"}, {"collision", "wall", "ball"}};

// The ball's radius is 0.5 and the wall's near face is at 1 - 0.5 = 0.5, so they touch from the
// start. A begin sent again in any of the 100 steps would lengthen the log.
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
    EXPECT_EQ(log, ballAndWall);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 0.05f);
}

TEST_F(ContactDispatch, RestingSpheresReportOneBegin) {
    // Sphere pairs rebuild their contact every step; a pair kept together must still begin once.
    GameObject& a = Ball("a", Vector3(0.0f));
    GameObject& b = Ball("b", Vector3(1.0f, 0.0f, 0.0f));
    scene.Activate();
    for (int i = 0; i < 200; ++i) {
        // Equal and opposite forces press the balls together without moving the pair as a whole.
        a.GetComponent<Rigidbody>()->AddForce(Vector3(3.0f, 0.0f, 0.0f));
        b.GetComponent<Rigidbody>()->AddForce(Vector3(-3.0f, 0.0f, 0.0f));
        Steps(1);
    }
    const std::vector<Received> expected{{"collision", "a", "b"}, {"collision", "b", "a"}};
    EXPECT_EQ(log, expected);
}

// The ball has 2 units to go before it touches at x = 0, which takes 0.5 s at speed 4, well within
// the first 60 steps.
TEST_F(ContactDispatch, PairThatSeparatedBeginsAgain) {
    GameObject& ball = Ball("ball", Vector3(-2.0f, 0.0f, 0.0f));
    Wall("wall", Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    Steps(60);
    ASSERT_EQ(log, ballAndWall);
    // Game code moves the ball back: the body teleports and keeps its velocity.
    ball.GetTransform().SetPosition(Vector3(-2.0f, 0.0f, 0.0f));
    body.SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    Steps(1);
    // One step on from the new place, not from the wall: the teleport has to reach the body before
    // it is moved.
    EXPECT_NEAR(body.Position().x, -2.0f + 4.0f * step, 1e-4f);
    Steps(60);
    // Two entries from the first meeting and two from the second.
    EXPECT_EQ(log.size(), 4u);
}

// A way to take a collider out of the simulation and its exact reverse. Both are plain function
// pointers, so the lambdas used for them must not capture anything.
struct SwitchOff {
    const char* name;
    bool onTheBall; // the moving ball's collider rather than the wall's
    void (*off)(GameObject& target);
    void (*on)(GameObject& target);
};
void PrintTo(const SwitchOff& c, std::ostream* os) {
    *os << c.name;
}

class DisabledColliders : public PhysicsFixture, public ::testing::WithParamInterface<SwitchOff> {};

// Goes through three stages: a normal hit, a pass through while one side is off, and switching it
// back on while the two overlap.
TEST_P(DisabledColliders, TakeNoPartAndReportAgainOnceEnabledWhileTouching) {
    GameObject& ball = Ball("ball", Vector3(-2.0f, 0.0f, 0.0f));
    GameObject& wall = Wall("wall", Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    Steps(60);
    ASSERT_EQ(log, ballAndWall);

    GameObject& target = GetParam().onTheBall ? ball : wall;
    GetParam().off(target);
    body.SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    Steps(60);
    // The wall's far face is at 1.5, so a ball beyond 3 has gone right through it.
    EXPECT_GT(body.Position().x, 3.0f) << "the ball passes where the wall was";
    EXPECT_EQ(log.size(), 2u);

    // Back into the wall's place, at rest: nothing while off, a new begin once on again.
    body.SetPosition(Vector3(0.2f, 0.0f, 0.0f));
    body.SetVelocity(Vector3(0.0f));
    Steps(5);
    EXPECT_EQ(log.size(), 2u);
    GetParam().on(target);
    Steps(1);
    ASSERT_EQ(log.size(), 4u);
    // Skips the two entries of the first hit and expects the same pair in the same order.
    EXPECT_EQ(std::vector<Received>(log.begin() + 2, log.end()), ballAndWall);
}

const auto disableBox = [](GameObject& w) { w.GetComponent<BoxCollider>()->SetEnabled(false); };
const auto enableBox = [](GameObject& w) { w.GetComponent<BoxCollider>()->SetEnabled(true); };
const auto disableSphere = [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); };
const auto enableSphere = [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(true); };
const auto deactivate = [](GameObject& w) { w.SetActive(false); };
const auto activate = [](GameObject& w) { w.SetActive(true); };

INSTANTIATE_TEST_SUITE_P(Ways, DisabledColliders,
                         ::testing::Values(SwitchOff{"WallColliderDisabled", false, disableBox, enableBox},
                                           SwitchOff{"WallInactive", false, deactivate, activate},
                                           SwitchOff{"BallColliderDisabled", true, disableSphere,
                                                     enableSphere}),
                         Tests::CaseName());

struct Crossing {
    const char* name;
    bool kinematic;
};
void PrintTo(const Crossing& c, std::ostream* os) {
    *os << c.name;
}

class Triggers : public PhysicsFixture, public ::testing::WithParamInterface<Crossing> {};

// The ball overlaps the zone from about x = -1 to 1, which takes many steps, yet each side may be
// told just once.
TEST_P(Triggers, ReportEnterOnBothSidesAndLetBodiesThrough) {
    GameObject& ball = Ball("ball", Vector3(-3.0f, 0.0f, 0.0f));
    GameObject& zone = Wall("zone", Vector3(0.0f), Vector3(1.0f, 4.0f, 4.0f));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetIsKinematic(GetParam().kinematic);
    scene.Activate();
    body.SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    for (int i = 1; i <= 60; ++i) {
        // A kinematic body is placed by its transform before each step. Counting from 1 puts it at
        // x = 3 after the 60th step, where the simulated ball arrives by its velocity.
        if (GetParam().kinematic)
            ball.GetTransform().SetPosition(Vector3(-3.0f + 5.0f * step * static_cast<float>(i), 0.0f, 0.0f));
        Steps(1);
    }
    // A simulated ball that the zone had slowed or pushed would fall short of 3.
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-3f);
    const std::vector<Received> expected{{"trigger", "ball", "zone"}, {"trigger", "zone", "ball"}};
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Triggers,
                         ::testing::Values(Crossing{"Simulated", false}, Crossing{"Kinematic", true}),
                         Tests::CaseName());

struct Growth {
    const char* name;
    bool growerHasBody;
};
void PrintTo(const Growth& c, std::ostream* os) {
    *os << c.name;
}

class ScaledSpheres : public PhysicsFixture, public ::testing::WithParamInterface<Growth> {};

// The grower is tried with and without a rigidbody, since a changed scale must reach the collision
// shape in both cases.
TEST_P(ScaledSpheres, CollideAtTheirNewSize) {
    GameObject& grower = Ball("grower", Vector3(0.0f), 0.5f, GetParam().growerHasBody);
    GameObject& other = Ball("other", Vector3(1.6f, 0.0f, 0.0f));
    scene.Activate();
    Steps(5);
    // The grower ends at 0.5 and the other ball begins at 1.6 - 0.5 = 1.1, so there is no contact
    // before the scaling.
    EXPECT_TRUE(log.empty());
    grower.GetTransform().SetLocalScale(Vector3(3.0f)); // radius 1.5: reaches past 1.1
    Steps(1);
    const std::vector<Received> expected{{"collision", "grower", "other"}, {"collision", "other", "grower"}};
    EXPECT_EQ(log, expected);
    Steps(50);
    // The radii add up to 1.5 + 0.5 = 2, so the balls must have been pushed apart to about that
    // distance; 1.95 leaves room for a little remaining overlap.
    EXPECT_GT(Math::Distance(grower.GetTransform().Position(), other.GetTransform().Position()), 1.95f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScaledSpheres,
                         ::testing::Values(Growth{"Body", true}, Growth{"Static", false}), Tests::CaseName());

TEST_F(ContactDispatch, ShapesGrowingWhileTouchingDoNotBeginAgain) {
    // A fused ball grows over several frames while it rests against a wall, and so may a box.
    GameObject& ball = Ball("ball", Vector3(0.0f));
    GameObject& wall = Wall("wall", Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    for (int i = 1; i <= 40; ++i) {
        body.AddForce(Vector3(5.0f, 0.0f, 0.0f));
        ball.GetTransform().SetLocalScale(Vector3(1.0f + 0.01f * static_cast<float>(i)));
        // Just the height grows. The face the ball rests on stays at x = 0.5, which the expected
        // position below depends on.
        wall.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f + 0.01f * static_cast<float>(i), 1.0f));
        Steps(1);
    }
    EXPECT_EQ(log, ballAndWall);
    // At the last scale of 1.4 the radius is 0.7, so the centre has to be near 0.5 - 0.7 = -0.2.
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.5f - 0.5f * 1.4f, 0.05f) << "pushed back by its new size";
}

// The ids follow the order of creation a, b, c. The pairs are sorted by their lower id, a-c before
// b-c, and within a pair the lower id is told first, although c lies between the other two.
TEST_F(ContactDispatch, PairsGoOutInOrderOfIdsWithTheOtherSideDescribed) {
    GameObject& a = Ball("a", Vector3(0.0f));
    GameObject& b = Ball("b", Vector3(3.0f, 0.0f, 0.0f));
    GameObject& c = Ball("c", Vector3(1.5f, 0.0f, 0.0f), 1.1f); // overlaps a and b, which do not meet
    scene.Activate();
    Steps(1);
    const std::vector<Received> expected{
        {"collision", "a", "c"}, {"collision", "c", "a"}, {"collision", "b", "c"}, {"collision", "c", "b"}};
    EXPECT_EQ(log, expected);

    const Collision& seenByA = a.GetComponent<ContactRecorder>()->last;
    EXPECT_EQ(seenByA.gameObject, &c);
    EXPECT_EQ(seenByA.collider, c.GetComponent<SphereCollider>());
    EXPECT_EQ(seenByA.rigidbody, c.GetComponent<Rigidbody>());
    EXPECT_NEAR(seenByA.normal.x, -1.0f, 1e-3f) << "from the other object towards this one";
    // c reaches down to 1.5 - 1.1 = 0.4 and a up to 0.5, so the contact point lies in that
    // overlap, give or take 0.1.
    EXPECT_GT(seenByA.point.x, 0.3f);
    EXPECT_LT(seenByA.point.x, 0.6f);
    EXPECT_NEAR(b.GetComponent<ContactRecorder>()->last.normal.x, 1.0f, 1e-3f);
}

// Destroys one side of a contact from inside the callback: its own object at the end of the frame,
// or the other object on the spot.
class DestroyOnContact final : public Component {
    ENGINE_COMPONENT(DestroyOnContact)
public:
    enum class What { SelfLater, OtherAtOnce };
    explicit DestroyOnContact(What w = What::SelfLater) : what(w) {}
    void OnCollisionEnter(const Collision& collision) override {
        if (what == What::SelfLater)
            Destroy(GetGameObject());
        else
            DestroyImmediate(*collision.gameObject);
    }
    What what;
};

// Both neighbours overlap a by 0.1, so a has two pairs in one step. It asks for its own
// destruction during the first and must still take part in the second.
TEST_F(ContactDispatch, ObjectDestroyedLaterStillGetsTheStepsCallbacksThenLeaves) {
    GameObject& a = Ball("a", Vector3(0.0f));
    a.AddComponent<DestroyOnContact>(DestroyOnContact::What::SelfLater);
    Ball("b", Vector3(0.9f, 0.0f, 0.0f));
    Ball("c", Vector3(-0.9f, 0.0f, 0.0f));
    scene.Activate();
    Steps(1);
    const std::vector<Received> expected{
        {"collision", "a", "b"}, {"collision", "b", "a"}, {"collision", "a", "c"}, {"collision", "c", "a"}};
    EXPECT_EQ(log, expected);

    scene.FlushDestroyed();
    // The ray goes down through x = 0, where a stood. The neighbours begin 0.4 away on either
    // side, so a miss shows that a's collider has left the world.
    RaycastHit hit;
    EXPECT_FALSE(
        scene.Physics().Raycast(Ray{Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)}, 10.0f, ~0, hit));
    Steps(5);
    EXPECT_EQ(log.size(), 4u);
}

// The step finds a-b, a-c and b-d. The first callback removes b, which silences b's side and the
// whole of b-d; the second removes c before it is told.
TEST_F(ContactDispatch, ObjectDestroyedAtOnceByACallbackGetsNothingMore) {
    // a destroys whatever it touches at once: b and c never hear of their contacts, nor of d's with b.
    GameObject& a = Ball("a", Vector3(0.0f));
    a.AddComponent<DestroyOnContact>(DestroyOnContact::What::OtherAtOnce);
    Ball("b", Vector3(0.9f, 0.0f, 0.0f));
    Ball("c", Vector3(-0.9f, 0.0f, 0.0f));
    Ball("d", Vector3(1.8f, 0.0f, 0.0f));
    scene.Activate();
    Steps(1);
    const std::vector<Received> expected{{"collision", "a", "b"}, {"collision", "a", "c"}};
    EXPECT_EQ(log, expected);
    // Steps run before the flush too, when the destroyed objects are gone from the simulation but
    // not yet cleared away.
    Steps(5);
    scene.FlushDestroyed();
    Steps(5);
    EXPECT_EQ(log, expected);
}

// Makes many colliders, far from everything, at its first contact.
class BuildOnContact final : public Component {
    ENGINE_COMPONENT(BuildOnContact)
public:
    void OnCollisionEnter(const Collision&) override {
        if (built)
            return;
        // Set before the loop, as a meets three balls in the same step and must build the posts
        // just once.
        built = true;
        for (int i = 0; i < 200; ++i) {
            GameObject& post = GetGameObject().GetScene()->CreateGameObject("post");
            // The posts stand 3 apart and are 1 wide, so they touch neither each other nor the
            // balls and add nothing to the log.
            post.GetTransform().SetPosition(Vector3(100.0f + 3.0f * static_cast<float>(i), 0.0f, 100.0f));
            post.AddComponent<BoxCollider>().SetSize(Vector3(1.0f));
        }
    }
    bool built = false;
};

TEST_F(ContactDispatch, CollidersMadeByACallbackLeaveTheStepsOtherBeginsWhole) {
    // The world keeps room for the pairs of its colliders; the room made for the posts must not move the
    // begins still to be sent in this step.
    GameObject& a = Ball("a", Vector3(0.0f));
    a.AddComponent<BuildOnContact>();
    Ball("b", Vector3(0.9f, 0.0f, 0.0f));
    Ball("c", Vector3(-0.9f, 0.0f, 0.0f));
    // b and d are about 1.27 apart, more than their radii together, so the pairs in this step all
    // include a.
    Ball("d", Vector3(0.0f, 0.0f, 0.9f));
    scene.Activate();
    Steps(1);
    const std::vector<Received> expected{{"collision", "a", "b"}, {"collision", "b", "a"},
                                         {"collision", "a", "c"}, {"collision", "c", "a"},
                                         {"collision", "a", "d"}, {"collision", "d", "a"}};
    EXPECT_EQ(log, expected);
    Steps(3);
    EXPECT_EQ(log, expected);
}

// A callback that destroys a side of its pair, in either way, for collisions and triggers alike. The
// destroyer sits on "a" (the lower id, told first), after its recorder.
struct DestroyCase {
    const char* name;
    bool trigger;
    bool atOnce;    // DestroyImmediate rather than Destroy
    bool firstSide; // "a" destroys itself rather than "b"
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

// Both kinds of callback lead to the same action, so a collision and a trigger case differ in
// nothing but the way the pair is reported.
class DestroyFromCallback final : public Component {
    ENGINE_COMPONENT(DestroyFromCallback)
public:
    explicit DestroyFromCallback(DestroyCase c = {}) : destroyCase(c) {}
    void OnCollisionEnter(const Collision& collision) override { Act(*collision.gameObject); }
    void OnTriggerEnter(Collider& other) override { Act(other.GetGameObject()); }
    DestroyCase destroyCase;

private:
    void Act(GameObject& other) {
        GameObject& target = destroyCase.firstSide ? GetGameObject() : other;
        if (destroyCase.atOnce)
            DestroyImmediate(target);
        else
            Destroy(target);
    }
};

class DestroyingFromACallback : public PhysicsFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyingFromACallback, EndsThePairsReportsOnlyWhenDoneAtOnce) {
    const DestroyCase& c = GetParam();
    GameObject& a = Ball("a", Vector3(0.0f));
    // Added after the recorder that came with the ball, so a's own entry is written before
    // anything is destroyed.
    a.AddComponent<DestroyFromCallback>(c);
    GameObject& b = Ball("b", Vector3(0.9f, 0.0f, 0.0f));
    b.AddComponent<ContactRecorder>(&log); // a second component on the side told second
    // One trigger collider is enough to make the whole pair a trigger pair; a's collider stays
    // solid.
    b.GetComponent<SphereCollider>()->SetIsTrigger(c.trigger);
    scene.Activate();
    Steps(1);
    const std::string kind = c.trigger ? "trigger" : "collision";
    std::vector<Received> expected{{kind, "a", "b"}};
    // Destroying at once ends the reports after a's entry, whichever side goes, so the log has 1
    // line. Destroying later lets both recorders on b hear of the contact, which makes 3.
    if (!c.atOnce) // destroyed at the end of the frame: the pair is reported to the end
        expected.insert(expected.end(), {{kind, "b", "a"}, {kind, "b", "a"}});
    EXPECT_EQ(log, expected);
    scene.FlushDestroyed();
    Steps(5);
    EXPECT_EQ(log, expected) << "a pair with a side gone begins no more";
}

// Covers the eight combinations of kind, time and side destroyed.
INSTANTIATE_TEST_SUITE_P(Cases, DestroyingFromACallback,
                         ::testing::Values(DestroyCase{"CollisionDestroysSelfLater", false, false, true},
                                           DestroyCase{"CollisionDestroysOtherLater", false, false, false},
                                           DestroyCase{"CollisionDestroysSelfAtOnce", false, true, true},
                                           DestroyCase{"CollisionDestroysOtherAtOnce", false, true, false},
                                           DestroyCase{"TriggerDestroysSelfLater", true, false, true},
                                           DestroyCase{"TriggerDestroysOtherLater", true, false, false},
                                           DestroyCase{"TriggerDestroysSelfAtOnce", true, true, true},
                                           DestroyCase{"TriggerDestroysOtherAtOnce", true, true, false}),
                         Tests::CaseName());

} // namespace
} // namespace Tests
