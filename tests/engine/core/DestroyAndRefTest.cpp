// Deferred and immediate destruction, and references that notice their target is gone.

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::GameObject;
using Engine::Ref;
using Engine::Scene;
using Tests::Journal;
using Tests::Recorder;

namespace {

// Holds a reference into its own template, which must follow the clone.
struct Pointer : Engine::Component {
    ENGINE_COMPONENT(Pointer)
public:
    Ref<Engine::Transform> target;
};

// Gives each test an empty active scene and a cleared journal. The scene is loaded through the
// application that the base fixture provides, and scene() asks for the active one at each call
// instead of keeping a pointer.
class DestroyAndRefTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        Journal().clear();
        app.RegisterScene("Main", [](Scene&) {});
        app.LoadScene("Main");
    }
    Scene& scene() { return *app.ActiveScene(); }
    Application& app = App();
};

TEST_F(DestroyAndRefTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& ball = scene().CreateGameObject("ball");
    auto& recorder = ball.AddComponent<Recorder>();
    recorder.label = "ball";
    Ref<Recorder> ref(&recorder);
    Ref<GameObject> objectRef(&ball);
    // Drops whatever the setup logged, so that the entries checked below come from the frame
    // alone.
    Journal().clear();

    struct Killer : Engine::Component {
        ENGINE_COMPONENT(Killer)
    public:
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            // Get returns null once the target is gone, so in a later frame Killer would find no
            // victim and do nothing.
            if (GameObject* v = victim.Get()) {
                Engine::Destroy(*v);
                // Destroy only marks the object here: the reference still resolves, and the object
                // itself reports that it is pending.
                sawVictimAfterDestroy = victim.Get() != nullptr && v->IsDestroyPending();
            }
        }
    };
    auto& killer = scene().CreateGameObject("killer").AddComponent<Killer>();
    killer.victim = objectRef;

    app.RunFrame(0.02f);
    EXPECT_TRUE(killer.sawVictimAfterDestroy) << "still readable for the rest of the frame";
    EXPECT_FALSE(ref) << "gone once the frame has ended";
    EXPECT_FALSE(objectRef);
    // Only the last two entries are checked, because the ball may still log an Update of its own
    // before Killer runs.
    const auto journal = Journal();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "ball.OnDisable");
    EXPECT_EQ(journal.back(), "ball.OnDestroy");
}

TEST_F(DestroyAndRefTest, DestroyImmediateEndsAtOnceAndDestroyingTwiceIsHarmless) {
    auto& parent = scene().CreateGameObject("parent");
    auto& child = scene().CreateGameObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>().label = "child";
    Ref<GameObject> childRef(&child);
    Journal().clear();

    // The same object is first queued for the end of the frame and then destroyed at once, so the
    // queue still holds a request for it when the frame runs. Only the child has a Recorder, so
    // the journal shows that the teardown reaches it through its parent, and does so once.
    Engine::Destroy(parent);
    Engine::DestroyImmediate(parent);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    app.RunFrame(0.02f); // the pending Destroy of an already destroyed object does nothing
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(DestroyAndRefTest, RefsInsideATemplateArePointedAtTheClone) {
    Engine::Template ring("Ring");
    auto& gem = ring.CreateChild(ring.Root(), "gem");
    // The reference points at a Transform inside the template, on a different object from the one
    // holding it, so the clone can only be right if references are remapped across the whole
    // hierarchy.
    ring.Root().AddComponent<Pointer>().target = Ref<Engine::Transform>(&gem.GetTransform());

    GameObject& copy = scene().Instantiate(ring.Root());
    auto* pointer = copy.GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->target);
    // gem is the root's only child, so its clone is child 0 of the copy.
    EXPECT_EQ(&pointer->target->GetGameObject(), &copy.GetTransform().GetChild(0).GetGameObject());
    EXPECT_NE(pointer->target.Get(), &gem.GetTransform());
}

TEST_F(DestroyAndRefTest, InstanceIdsAreUnique) {
    auto& a = scene().CreateGameObject("a");
    auto& b = scene().CreateGameObject("b");
    // Instantiate also accepts an object living in the scene, and the clone must get an id of its
    // own, not a copy of its source's.
    auto& c = scene().Instantiate(a);
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    EXPECT_NE(a.GetInstanceID(), c.GetInstanceID());
    EXPECT_NE(b.GetInstanceID(), c.GetInstanceID());
    // Components and objects must not share ids either, even when the Transform belongs to that
    // very object.
    EXPECT_NE(a.GetTransform().GetInstanceID(), a.GetInstanceID());
}

} // namespace
