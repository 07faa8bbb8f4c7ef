// World poses of nested transforms. A transform keeps its world matrices until it or a parent changes, so
// every way of changing a pose or a parent must reach the children's cached matrices.

#include "engine/core/Transform.h"

#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using Engine::Quaternion;
using Engine::Scene;
using Engine::Transform;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world matrix worked out afresh from the local poses, to compare the kept one with.
glm::mat4 Recomputed(const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? Recomputed(*t.Parent()) * local : local;
}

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
    const Change changes[] = {
        {"nothing yet", [](Transform&, Transform&, Transform&, Transform&) {}, {1, 0, 2}},
        {"root moves",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetPosition({10, 0, 0});
         },
         {11, 0, 2}},
        {"root turns 90 degrees about y",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalEulerAngles({0, 90, 0});
         },
         {12, 0, -1}},
        {"root scales",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale(Vector3(2)); },
         {14, 0, -2}},
        {"middle moves to a world point",
         [](Transform&, Transform& m, Transform&, Transform&) {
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
    scene.FlushDestroyed();
    EXPECT_EQ(parent.ChildCount(), 0u);
}

} // namespace
