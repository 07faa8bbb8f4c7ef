/*
 * Checks which collider a ray or sphere cast reports, and at what distance, against a row of walls
 * that the fixture builds and activates. HitName casts the ray, returns the name of the object hit
 * and stores the whole hit in last, so a test checks the name first and then reads last. The tests
 * move, resize, disable or destroy objects without stepping the world, so a cast has to see such
 * changes by itself. A ray's distance runs to the front face of a wall: its centre less half its
 * depth.
 */
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Tests {
namespace {

using namespace Engine;

// Walls across the z axis: near (z 5, layer 0), middle (z 10, layer 8), far (z 15, layer 0), and a trigger
// in front of them all (z 3). The ray runs from the origin along +z.
class Raycasts : public PhysicsFixture {
protected:
    Raycasts() {
        Wall("zone", Vector3(0.0f, 0.0f, 3.0f), Vector3(4.0f, 4.0f, 1.0f))
            .GetComponent<BoxCollider>()
            ->SetIsTrigger(true);
        near = &Wall("near", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
        Wall("middle", Vector3(0.0f, 0.0f, 10.0f), Vector3(4.0f, 4.0f, 1.0f)).SetLayer(8);
        Wall("far", Vector3(0.0f, 0.0f, 15.0f), Vector3(4.0f, 4.0f, 1.0f));
        scene.Activate();
    }
    // On a miss last keeps the hit of an earlier call, so read it only after a name other than
    // "nothing" has come back.
    const char* HitName(float maxDistance, int mask) {
        RaycastHit hit;
        if (!scene.Physics().Raycast(Ray{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)}, maxDistance, mask, hit))
            return "nothing";
        last = hit;
        return hit.collider->GetGameObject().Name().c_str();
    }
    GameObject* near = nullptr;
    RaycastHit last;
};

TEST_F(Raycasts, HitsTheNearestColliderThatCounts) {
    struct Case {
        const char* what;
        // A plain function pointer, so the setup lambdas cannot capture; they get the near wall as
        // their argument.
        void (*setup)(GameObject& near);
        float maxDistance;
        int mask;
        const char* expected;
        float distance;
    };
    // Walls are 1 deep, so middle at z 10 is hit at 9.5. In the last row near moves to z 12 and is
    // hit at 11.5, ahead of far at 14.5, because the mask leaves out middle.
    const Case cases[] = {
        {"nearest solid, triggers skipped", [](GameObject&) {}, 100.0f, Physics::AllLayers, "near", 4.5f},
        {"too short", [](GameObject&) {}, 4.0f, Physics::AllLayers, "nothing", 0.0f},
        {"disabled collider skipped", [](GameObject& n) { n.GetComponent<BoxCollider>()->SetEnabled(false); },
         100.0f, Physics::AllLayers, "middle", 9.5f},
        {"inactive object skipped", [](GameObject& n) { n.SetActive(false); }, 100.0f, Physics::AllLayers,
         "middle", 9.5f},
        {"masked layer skipped", [](GameObject& n) { n.SetActive(false); }, 100.0f,
         Physics::AllLayers & ~Physics::LayerBit(8), "far", 14.5f},
        {"moved by game code since the last step",
         [](GameObject& n) { n.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 12.0f)); }, 100.0f,
         Physics::AllLayers & ~Physics::LayerBit(8), "near", 11.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous row's setup did to near, so that the rows do not depend on
        // their order.
        near->SetActive(true);
        near->GetComponent<BoxCollider>()->SetEnabled(true);
        near->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
        c.setup(*near);
        EXPECT_STREQ(HitName(c.maxDistance, c.mask), c.expected);
        if (std::string(c.expected) != "nothing") {
            EXPECT_NEAR(last.distance, c.distance, 1e-3f);
            // The ray starts at z 0 with a direction of length 1, so the point's z equals the
            // distance; the normal points back at the origin.
            EXPECT_NEAR(last.point.z, c.distance, 1e-3f);
            EXPECT_NEAR(last.normal.z, -1.0f, 1e-4f);
        }
    }
}

TEST_F(Raycasts, CollidersFollowTheirTransformsAfterOthersLeaveTheWorld) {
    // The zone, made first, leaves at once and near is switched off: the colliders made after them take
    // their places in the world's lists, and must still be matched to their own transforms and shapes.
    GameObject* zone = scene.Find("zone");
    GameObject* far = scene.Find("far");
    ASSERT_TRUE(zone && far);
    scene.DestroyImmediate(*zone);
    near->SetActive(false);
    // With the zone gone, near inactive and middle masked, far is the only wall left to hit.
    const int mask = Physics::AllLayers & ~Physics::LayerBit(8);
    EXPECT_STREQ(HitName(100.0f, mask), "far");
    EXPECT_NEAR(last.distance, 14.5f, 1e-3f);
    far->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 7.0f));
    EXPECT_STREQ(HitName(100.0f, mask), "far");
    EXPECT_NEAR(last.distance, 6.5f, 1e-3f);
    // Depth 3 brings the front face to 7 - 1.5 = 5.5.
    far->GetComponent<BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 3.0f));
    EXPECT_STREQ(HitName(100.0f, mask), "far");
    EXPECT_NEAR(last.distance, 5.5f, 1e-3f);
}

TEST_F(Raycasts, HitsASphereAtItsScaledSize) {
    // Made after the fixture has activated the scene, and found without a step between. The scale
    // doubles the radius, so the front lies at 2 - 0.5 = 1.5.
    GameObject& ball = Ball("ball", Vector3(0.0f, 0.0f, 2.0f), 0.25f);
    ball.GetTransform().SetLocalScale(Vector3(2.0f)); // radius 0.5
    EXPECT_STREQ(HitName(100.0f, Physics::AllLayers), "ball");
    EXPECT_NEAR(last.distance, 1.5f, 1e-3f);
}

TEST_F(Raycasts, ASphereCastMeetsWhatTheMovingBallWouldTouch) {
    // A ball off the ray's line: a ray passes it, a sphere of radius 0.5 grazes it.
    GameObject& aside = Ball("aside", Vector3(0.8f, 0.0f, 2.0f), 0.5f);
    GameObject& own = Ball("own", Vector3(0.0f, 0.0f, 0.0f), 0.5f);
    Collider* ownCollider = own.GetComponent<Collider>();
    RaycastHit hit;
    const Ray ray{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)};
    // The sphere starts right on top of own, whose collider is passed in as the one to leave out.
    // The distance is how far the sphere's centre travels before touching.
    ASSERT_TRUE(scene.Physics().SphereCast(ray, 0.5f, 100.0f, Physics::AllLayers, hit, ownCollider));
    EXPECT_EQ(&hit.collider->GetGameObject(), &aside) << "the ball's own collider and the trigger are passed";
    // Centres 1 apart when they touch: 0.8 across, so 0.6 along z, at z 1.4.
    EXPECT_NEAR(hit.distance, 1.4f, 0.02f);
    EXPECT_STREQ(HitName(100.0f, Physics::AllLayers), "near") << "a ray passes the ball";

    // The radii add up to 0.7, less than the 0.8 between the ball and the line, so the sphere goes
    // on to near and stops 0.2 short of its face: 4.5 - 0.2 = 4.3.
    ASSERT_TRUE(scene.Physics().SphereCast(ray, 0.2f, 100.0f, Physics::AllLayers, hit, ownCollider));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "near") << "a smaller sphere passes the ball too";
    EXPECT_NEAR(hit.distance, 4.3f, 0.02f);

    EXPECT_FALSE(scene.Physics().SphereCast(ray, 0.5f, 1.0f, Physics::AllLayers, hit, ownCollider))
        << "too short";
    // No collider is left out this time, so the overlap at the start alone must rule out own.
    ASSERT_TRUE(scene.Physics().SphereCast(ray, 0.5f, 100.0f, Physics::AllLayers, hit));
    EXPECT_NE(&hit.collider->GetGameObject(), &own)
        << "what the sphere overlaps at the start is not in its way";
    // A radius of zero reports no hit instead of acting as a ray, which would have met near.
    EXPECT_FALSE(scene.Physics().SphereCast(ray, 0.0f, 100.0f, Physics::AllLayers, hit)) << "no sphere";
}

} // namespace
} // namespace Tests
