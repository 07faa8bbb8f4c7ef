// World poses of nested transforms. A transform keeps its world matrices until it or a parent changes, so
// every way of changing a pose or a parent must reach the children's cached matrices.

#include "engine/core/Transform.h"

#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Quaternion;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector3;

// Compares axis by axis with an absolute tolerance of 1e-4, because positions read through chained
// matrices carry float rounding and would fail an exact comparison.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world matrix worked out afresh from the local poses, to compare the kept one with.
glm::mat4 Recomputed(const Transform& t) {
    // A point is scaled first, then rotated, then moved, since the rightmost matrix acts first.
    // Another order would disagree with the kept matrices as soon as a rotation or scale is set.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    // Climbs to the root by recursion: a transform without a parent has its local matrix as its
    // world matrix, and each level below multiplies its own on the right.
    return t.Parent() ? Recomputed(*t.Parent()) * local : local;
}

// Checks both directions of the cache. The forward matrix is compared with a fresh one, and the
// inverse is proved by multiplying the two, so an inverse left stale shows up even when the
// forward matrix is right. The scale must not be zero, or no inverse exists.
void ExpectKeptMatricesAreCurrent(const Transform& t) {
    const glm::mat4 kept = t.LocalToWorldMatrix(), fresh = Recomputed(t);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(kept[c][r], fresh[c][r], 1e-4f);
    const glm::mat4 roundTrip = t.WorldToLocalMatrix() * kept;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(roundTrip[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
}

// Builds root > middle > leaf plus a separate object, then applies a list of changes to ancestors
// or to the leaf itself and checks the leaf's world pose after each one.
TEST(TransformTest, ChildrenFollowEveryChangeOfTheirParents) {
    Scene scene("transforms", 0);
    Transform& root = scene.CreateGameObject("root").GetTransform();
    Transform& middle = scene.CreateGameObject("middle", &root).GetTransform();
    Transform& leaf = scene.CreateGameObject("leaf", &middle).GetTransform();
    Transform& other = scene.CreateGameObject("other").GetTransform();
    leaf.SetLocalPosition({1, 0, 0});
    middle.SetLocalPosition({0, 0, 2});

    struct Change {
        const char* what;
        void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
        Vector3 leafPosition;
    };
    // The rows build on each other: each starts from the pose the row before left, so reordering
    // or inserting one changes the expected points below it. At the start the leaf is at (0,0,2) +
    // (1,0,0) = (1,0,2).
    const Change changes[] = {
        {"nothing yet", [](Transform&, Transform&, Transform&, Transform&) {}, {1, 0, 2}},
        {"root moves",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetPosition({10, 0, 0});
         },
         {11, 0, 2}},
        {"root turns 90 degrees about y",
         [](Transform& r, Transform&, Transform&, Transform&) {
             // A quarter turn about y takes (x, z) to (z, -x), so the offset (1,0,2) becomes
             // (2,0,-1), and with the root at x = 10 the leaf is at (12,0,-1). The scale of 2 in
             // the next row doubles that offset, giving (14,0,-2).
             r.SetLocalEulerAngles({0, 90, 0});
         },
         {12, 0, -1}},
        {"root scales",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale(Vector3(2)); },
         {14, 0, -2}},
        {"middle moves to a world point",
         [](Transform&, Transform& m, Transform&, Transform&) {
             // The leaf keeps its local (1,0,0), which the root doubles and turns to (0,0,-2),
             // hence (10,0,-2).
             m.SetPosition({10, 0, 0});
         },
         {10, 0, -2}},
        {"leaf moves to a world point",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetPosition({3, 4, 5});
         },
         {3, 4, 5}},
        {"middle changes parent keeping its pose",
         [](Transform&, Transform& m, Transform&, Transform& o) {
             o.SetPosition({-5, 0, 0});
             // Keeping the world pose leaves the leaf at (3,4,5) here. The new parent then moves
             // by +1 in x, so the leaf ends at (4,4,5), which shows that the new link carries
             // changes. Leaving that parent at x = -4 with the local pose kept shifts everything
             // by +4, to (8,4,5).
             m.SetParent(&o, true);
             o.SetPosition({-4, 0, 0});
         },
         {4, 4, 5}},
        {"middle leaves its parent keeping its local pose",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); },
         {8, 4, 5}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Read first, so that stale matrices would be kept if a change failed to reach them.
        (void)leaf.LocalToWorldMatrix();
        (void)leaf.WorldToLocalMatrix();
        change.apply(root, middle, leaf, other);
        ExpectNear(leaf.Position(), change.leafPosition);
        ExpectNear(leaf.TransformPoint({0, 0, 0}), change.leafPosition);
        // Uses the world-to-local direction, so it fails if just the inverse matrix was left
        // stale.
        ExpectNear(leaf.InverseTransformPoint(change.leafPosition), {0, 0, 0});
        ExpectKeptMatricesAreCurrent(leaf);
        ExpectKeptMatricesAreCurrent(middle);
    }
}

TEST(TransformTest, AnImmediatelyDestroyedChildNoLongerFollowsItsParent) {
    Scene scene("transforms", 0);
    Transform& parent = scene.CreateGameObject("parent").GetTransform();
    Engine::GameObject& child = scene.CreateGameObject("child", &parent);
    parent.SetPosition({5, 0, 0});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {6, 0, 0});
    scene.DestroyImmediate(child);
    // Unlinked from its parent, it stands at its local position until its memory goes at the end of the
    // frame.
    ExpectNear(child.GetTransform().Position(), {1, 0, 0});
    ExpectKeptMatricesAreCurrent(child.GetTransform());
    // The child reference must not be used after this call, so its pose is checked before it.
    scene.FlushDestroyed();
    EXPECT_EQ(parent.ChildCount(), 0u);
}

// A deferred rotation (the physics' write-back of a moving body) is worked out at the first read that needs
// it, whichever read that is, and once; a rotation set before any read replaces it unseen.
int resolveCalls = 0;
// Takes the basis as w, x, y, z and counts its calls in the shared counter, which each case has to
// set back to zero before it starts.
Quaternion ResolveByTurningParentInverse(const Transform::DeferredRotation& deferred) {
    ++resolveCalls;
    return glm::normalize(deferred.parentInverse * Quaternion(deferred.basis[0], deferred.basis[1],
                                                              deferred.basis[2], deferred.basis[3]));
}

TEST(TransformTest, ADeferredRotationIsWorkedOutOnceAtTheFirstReadThatNeedsIt) {
    const Quaternion turn = glm::angleAxis(0.7f, glm::normalize(Vector3(1, 2, 3)));
    const Quaternion parentTurn = glm::angleAxis(-0.4f, Vector3(0, 1, 0));
    Transform::DeferredRotation deferred{};
    // Doubling is exact in binary floating point, so normalising gives the same bits as for the
    // unscaled turn. The exact comparison with the expected rotation relies on this; a factor such
    // as 3 could round differently.
    deferred.basis[0] = turn.w * 2.0f; // not normalised: the resolver normalises
    deferred.basis[1] = turn.x * 2.0f;
    deferred.basis[2] = turn.y * 2.0f;
    deferred.basis[3] = turn.z * 2.0f;
    deferred.parentInverse = glm::inverse(parentTurn);
    deferred.resolve = ResolveByTurningParentInverse;
    // The basis is a world rotation, and world = parent * local, so the local one is the parent's
    // inverse times the turn.
    const Quaternion expectedLocal = glm::normalize(glm::inverse(parentTurn) * turn);

    struct Read {
        const char* what;
        Quaternion (*read)(Scene& scene, Transform& t); ///< the local rotation, seen through this read
    };
    const Read reads[] = {
        {"LocalRotation", [](Scene&, Transform& t) { return t.LocalRotation(); }},
        {"Rotation",
         [](Scene&, Transform& t) { return glm::inverse(t.Parent()->Rotation()) * t.Rotation(); }},
        {"LocalEulerAngles", [](Scene&, Transform& t) { return Engine::Math::Euler(t.LocalEulerAngles()); }},
        {"world matrix",
         [](Scene&, Transform& t) {
             // Multiplying by the parent's inverse leaves the body's local matrix. Its upper 3x3
             // part is a pure rotation because nothing here is scaled, which the conversion to a
             // quaternion needs.
             return glm::quat_cast(glm::mat3(t.Parent()->WorldToLocalMatrix() * t.LocalToWorldMatrix()));
         }},
        {"a copy of its parent made by Instantiate",
         [](Scene& scene, Transform& t) {
             const Transform& copy = scene.Instantiate(t.Parent()->GetGameObject()).GetTransform();
             // Checked before the copy's rotation is read, so the single call must come from the
             // copying itself.
             EXPECT_EQ(resolveCalls, 1) << "the copied child reads the source's rotation, worked out";
             return copy.GetChild(0).LocalRotation();
         }},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        // A fresh scene for each read, so that no earlier read has already worked out the
        // rotation.
        Scene scene("deferred", 0);
        Transform& parent = scene.CreateGameObject("parent").GetTransform();
        parent.SetRotation(parentTurn);
        Transform& body = scene.CreateGameObject("body", &parent).GetTransform();
        const std::uint32_t version = body.Version();
        (void)body.LocalToWorldMatrix(); // kept matrices from before must not survive the change
        resolveCalls = 0;
        body.SetLocalPositionAndDeferredRotation({1, 2, 3}, deferred);
        EXPECT_EQ(resolveCalls, 0);
        // The version has to change when the pose is set, not when the rotation is resolved, or
        // whoever compares versions would miss the move.
        EXPECT_NE(body.Version(), version);
        EXPECT_EQ(body.LocalPosition(), Vector3(1, 2, 3));
        const Quaternion seen = read.read(scene, body);
        // A quaternion and its negative are the same rotation, and the way through Euler angles or
        // a matrix may flip the sign, so the absolute dot product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(seen, expectedLocal)), 1.0f, 1e-5f);
        EXPECT_EQ(body.LocalRotation(), expectedLocal) << "the same bits as the resolver's own result";
        EXPECT_EQ(resolveCalls, 1);
        ExpectKeptMatricesAreCurrent(body);
    }

    Scene scene("deferred", 0);
    Transform& body = scene.CreateGameObject("body").GetTransform();
    struct Write {
        const char* what;
        void (*write)(Transform& t);
    };
    const Write writes[] = {
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Quaternion(1, 0, 0, 0)); }},
        {"SetRotation", [](Transform& t) { t.SetRotation(Quaternion(1, 0, 0, 0)); }},
        {"SetLocalPositionAndRotation",
         [](Transform& t) { t.SetLocalPositionAndRotation(Vector3(0.0f), Quaternion(1, 0, 0, 0)); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        resolveCalls = 0;
        body.SetLocalPositionAndDeferredRotation({1, 2, 3}, deferred);
        write.write(body);
        EXPECT_EQ(body.LocalRotation(), Quaternion(1, 0, 0, 0));
        // Counted after the rotation has been read, so the replaced one is not worked out late
        // either.
        EXPECT_EQ(resolveCalls, 0);
    }

    // A child's world pose follows a pose set with its rotation deferred.
    Transform& child = scene.CreateGameObject("child", &body).GetTransform();
    child.SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    (void)child.LocalToWorldMatrix();
    const std::uint32_t childVersion = child.Version();
    body.SetLocalPositionAndDeferredRotation({4, 5, 6}, deferred);
    EXPECT_NE(child.Version(), childVersion);
    // The body has no parent, so its local rotation is also its world rotation, and the child's
    // offset (0,1,0) is turned by it and added to (4,5,6).
    EXPECT_NEAR(glm::distance(child.Position(), Vector3(4, 5, 6) + expectedLocal * Vector3(0, 1, 0)), 0.0f,
                1e-5f);
    ExpectKeptMatricesAreCurrent(child);
}

} // namespace
