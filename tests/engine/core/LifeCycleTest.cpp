// The order of life-cycle calls: two-phase scene activation, Start before the first Update, activation
// changes, focus and pause notifications, and instantiation from templates.

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

using Engine::Application;
using Engine::GameObject;
using Engine::Scene;
using Tests::Journal;
using Tests::Recorder;

namespace {

// The label is written only after AddComponent has returned, so a line journalled while the
// component is being added cannot carry it. Inside a scene builder this does not matter, since
// nothing runs there.
Recorder& AddRecorder(GameObject& object, std::string label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = std::move(label);
    return recorder;
}

// `auto` drops the reference, so `lines` is a copy and clearing the journal leaves it whole. Each
// expectation therefore sees only what was written since the previous call, and a call whose
// result is ignored simply discards the lines so far.
std::vector<std::string> TakeJournal() {
    auto lines = Journal();
    Journal().clear();
    return lines;
}

// The journal is reached through a free function and not held by the fixture, so lines left by an
// earlier test in the same process would otherwise show up in the next test's first expectation.
class LifeCycleTest : public Tests::SceneFixture {
protected:
    void SetUp() override { Journal().clear(); }
    // Bound while the fixture is constructed, before SetUp and the test body, so both can use it.
    Application& app = App();
};

TEST_F(LifeCycleTest, SceneActivatesInTwoPhasesThenStartsBeforeFirstUpdate) {
    app.RegisterScene("Main", [](Scene& scene) {
        AddRecorder(scene.CreateGameObject("a"), "a");
        // Two recorders on one object, next to an object with one, show that the order goes by
        // object first and by component within the object.
        auto& b = scene.CreateGameObject("b");
        AddRecorder(b, "b1");
        AddRecorder(b, "b2");
        // Nothing runs while the builder sets authored fields.
        EXPECT_TRUE(Journal().empty());
    });
    app.LoadScene("Main");
    // The first phase validates every component before any Awake runs. In the second phase Awake
    // and OnEnable come as a pair for each component: b1.OnEnable precedes b2.Awake. An Awake can
    // thus rely on validated fields everywhere, but not on later components having woken.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"a.OnValidate", "b1.OnValidate", "b2.OnValidate", "a.Awake",
                                        "a.OnEnable", "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable"}));
    app.RunFrame(Tests::Frame);
    // All the Starts come before any Update: b2.Start is ahead of a.Update, so no component is
    // updated while another in the scene still waits for its Start.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Start", "b1.Start", "b2.Start", "a.Update",
                                                       "b1.Update", "b2.Update"}));
    app.RunFrame(Tests::Frame);
    // Start belongs to the first frame alone; the second frame brings only the updates.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Update", "b1.Update", "b2.Update"}));
}

TEST_F(LifeCycleTest, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    GameObject* parent = nullptr;
    // Captured by reference because the builder runs when the scene is loaded and fills `parent`
    // then; the pointer is null until that point.
    app.RegisterScene("Main", [&](Scene& scene) {
        parent = &scene.CreateGameObject("parent");
        AddRecorder(*parent, "p");
        AddRecorder(scene.CreateGameObject("child", &parent->GetTransform()), "c");
    });
    app.LoadScene("Main");
    app.RunFrame(0.02f);
    // Throws away the lines of loading and of the first frame, Start included, so that what
    // follows holds only the effect of SetActive.
    TakeJournal();

    // The callbacks run inside SetActive, the parent's before the child's; the journal is read
    // without running a frame in between.
    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    app.RunFrame(0.02f);
    EXPECT_TRUE(TakeJournal().empty()) << "inactive objects are not updated";

    parent->SetActive(true);
    // Only OnEnable is repeated. Awake and OnValidate were spent when the scene was loaded, and a
    // second Awake here would repeat one-time set-up.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifeCycleTest, ObjectBuiltInactiveAwakesWhenFirstActivated) {
    GameObject* hidden = nullptr;
    app.RegisterScene("Main", [&](Scene& scene) {
        hidden = &scene.CreateGameObject("hidden");
        AddRecorder(*hidden, "h");
        // Turned off while still in the builder, before the scene is activated, so this object has
        // never been active when loading ends.
        hidden->SetActive(false);
    });
    app.LoadScene("Main");
    app.RunFrame(0.02f);
    // Validation covers inactive objects too, while Awake is held back. The frame that was run
    // adds neither Start nor Update.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"h.OnValidate"}));
    hidden->SetActive(true);
    app.RunFrame(0.02f);
    // One expectation spans two steps: the activation that brings the postponed Awake and
    // OnEnable, and the frame that brings Start and then Update.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.Start", "h.Update"}));
}

TEST_F(LifeCycleTest, InstantiatedCopyWakesAtOnceAndTemplateNeverRuns) {
    Engine::Template ballTemplate("Ball");
    // The label is an authored field and is copied with the object, so the lines of the copy below
    // also begin with "template".
    AddRecorder(ballTemplate.Root(), "template");
    ballTemplate.Root().GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    ballTemplate.Validate();
    // Drops whatever building and validating the template wrote, so the next expectation starts at
    // the copy.
    TakeJournal();

    // An empty scene has no recorders of its own, so each line that follows stems from the
    // template or its copy.
    app.RegisterScene("Main", [](Scene&) {});
    app.LoadScene("Main");
    auto& copy = Engine::Instantiate(ballTemplate.Root(), {1.0f, 0.0f, 3.0f}, Engine::Quaternion(1, 0, 0, 0));
    // The copy wakes inside Instantiate, before any frame, and is not validated again: there is no
    // OnValidate line.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"template.Awake", "template.OnEnable"}));
    EXPECT_EQ(copy.Name(), "Ball(Clone)");
    // The copy is an object with an identity of its own, although its name is derived from the
    // template's.
    EXPECT_NE(copy.GetInstanceID(), ballTemplate.Root().GetInstanceID());
    // The position comes from the argument of Instantiate, while the scale checked next comes from
    // the template.
    EXPECT_FLOAT_EQ(copy.GetTransform().Position().z, 3.0f);
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 2.0f) << "the template's local scale is kept";
    app.RunFrame(0.02f);
    // Exactly one Start and one Update, which are the copy's. If the template ran as well, each
    // line would appear twice, as both carry the same label.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"template.Start", "template.Update"}));
}

TEST_F(LifeCycleTest, FocusAndPauseReachEveryActiveComponent) {
    app.RegisterScene("Main", [](Scene& scene) {
        AddRecorder(scene.CreateGameObject("a"), "a");
        auto& off = scene.CreateGameObject("off");
        AddRecorder(off, "off");
        // Inactive from the start, so this recorder has no part in any of the notifications below.
        off.SetActive(false);
    });
    app.LoadScene("Main");
    TakeJournal();
    app.NotifyFocus(false);
    app.NotifyPause(true);
    app.NotifyPause(false);
    app.NotifyFocus(true);
    // The flag picks the line: focus false gives Unfocus, pause true gives Pause, and the opposite
    // values give Resume and Focus. The lines keep the order of the four calls, no frame is
    // needed, and nothing comes from "off".
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Unfocus", "a.Pause", "a.Resume", "a.Focus"}));
}

TEST_F(LifeCycleTest, ComponentsAreFoundByTypeAndByInterface) {
    // Deliberately not derived from Component, so finding it means looking at the object's real
    // type and not only at a component base.
    struct Attackable {
        virtual ~Attackable() = default;
        virtual int Strength() const = 0;
    };
    struct Fighter : Engine::Component, Attackable {
        ENGINE_COMPONENT(Fighter)
    public:
        int Strength() const override { return 7; }
    };
    app.RegisterScene("Main", [](Scene& scene) {
        auto& object = scene.CreateGameObject("fighter");
        object.SetTag("Player");
        object.SetLayer(8);
        object.AddComponent<Recorder>();
        object.AddComponent<Fighter>();
        // A second Fighter on a child tells the two searches below apart: one looks at a single
        // object, the other at the whole scene.
        scene.CreateGameObject("child", &object.GetTransform()).AddComponent<Fighter>();
    });
    app.LoadScene("Main");
    GameObject* fighter = app.ActiveScene()->Find("fighter");
    // ASSERT and not EXPECT, because the lines below dereference the pointer and the test must end
    // here if it is null.
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->GetComponent<Attackable>(), nullptr);
    EXPECT_EQ(fighter->GetComponent<Attackable>()->Strength(), 7);
    // Component matches everything on the object, which is the Recorder and the Fighter. The
    // child's Fighter is not counted.
    EXPECT_EQ(fighter->GetComponents<Engine::Component>().size(), 2u);
    // Both Fighters are found, the one on "fighter" and the one on its child.
    EXPECT_EQ(app.ActiveScene()->FindObjectsOfType<Fighter>().size(), 2u);
    EXPECT_EQ(fighter->Tag(), "Player");
    EXPECT_EQ(fighter->Layer(), 8);
}

// Only components that override Update are called each frame, from a list kept beside the scene: its order
// must stay the scene's (objects by creation, then each object's components), also for a component added
// to an older object later, and a destroyed object must leave it without being called again.
TEST_F(LifeCycleTest, UpdatesKeepTheSceneOrderAcrossLaterAdditionsAndDestruction) {
    struct Counter : Engine::Component {
        ENGINE_COMPONENT(Counter)
    public:
        // Counted here and not journalled, so this component can be updated without adding lines
        // to the expected journals.
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct Quiet : Engine::Component {
        ENGINE_COMPONENT(Quiet)
    };
    // Overrides Update through its base only.
    struct LoudCounter : Counter {
        ENGINE_COMPONENT(LoudCounter)
    };
    // The three cases are no override, an override of its own, and an override inherited from a
    // base. The components are plain temporaries, so the answer needs neither a game object nor a
    // scene.
    EXPECT_FALSE(Quiet().UpdatesEveryFrame());
    EXPECT_TRUE(Counter().UpdatesEveryFrame());
    EXPECT_TRUE(LoudCounter().UpdatesEveryFrame());

    GameObject *first = nullptr, *second = nullptr;
    app.RegisterScene("Main", [&](Scene& scene) {
        first = &scene.CreateGameObject("first");
        AddRecorder(*first, "a");
        // Sits between the two recorders in scene order without an Update of its own, so the list
        // has a component to leave out.
        first->AddComponent<Quiet>();
        second = &scene.CreateGameObject("second");
        AddRecorder(*second, "b");
    });
    app.LoadScene("Main");
    app.RunFrame(0.02f);
    TakeJournal();

    AddRecorder(*first, "a2"); // joins the older object after "b" exists
    AddRecorder(app.ActiveScene()->CreateGameObject("third"), "c");
    auto& loud = second->AddComponent<LoudCounter>();
    TakeJournal(); // their Awake and OnEnable
    app.RunFrame(0.02f);
    // a2 was added after b and yet is updated right after a, because its object is older. The
    // Starts of the new components all run before the first Update of the frame.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a2.Start", "c.Start", "a.Update", "a2.Update",
                                                       "b.Update", "c.Update"}));
    // Added to a live object, the counter is updated in the very next frame, and once only.
    EXPECT_EQ(loud.updates, 1);

    Engine::Destroy(*first); // still updates this frame, gone the next
    app.RunFrame(0.02f);
    // The walk is finished, c included, before the object is taken down. Then both components get
    // OnDisable before either gets OnDestroy.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"a.Update", "a2.Update", "b.Update", "c.Update", "a.OnDisable",
                                        "a2.OnDisable", "a.OnDestroy", "a2.OnDestroy"}));
    Engine::DestroyImmediate(*second); // skipped at once, released at the end of the frame
    // Discards the lines written by the immediate destruction. From the next frame on, `second`
    // and `loud` must no longer be used.
    TakeJournal();
    app.RunFrame(0.02f);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c.Update"}));
}

// Records its Update in the journal and runs `act` (once) from it.
struct Switch : Engine::Component {
    ENGINE_COMPONENT(Switch)
public:
    std::string label;
    // Set in the builder, before Awake runs; changing it later has no effect, since only Awake
    // reads it.
    bool offAtAwake = false;
    std::function<void()> act;
    void Awake() override {
        if (offAtAwake)
            SetUpdating(false);
    }
    void Update() override {
        // Written before `act` runs, so a switch that turns itself off still shows up in the frame
        // in which it did so.
        Journal().push_back(label);
        // The exchange empties `act` before the call, so the action runs in one Update only, and
        // the function being run is held by the local `once`, whatever happens to the member
        // meanwhile.
        if (auto once = std::exchange(act, nullptr))
            once();
    }
};

TEST_F(LifeCycleTest, AComponentTurnedOffLeavesTheUpdatesAndComesBackInItsPlace) {
    Switch *a = nullptr, *b = nullptr, *c = nullptr, *late = nullptr;
    app.RegisterScene("Main", [&](Scene& scene) {
        GameObject& first = scene.CreateGameObject("first");
        a = &first.AddComponent<Switch>();
        a->label = "a";
        b = &scene.CreateGameObject("second").AddComponent<Switch>();
        b->label = "b";
        // Off from its Awake: it starts, but is not updated until turned on.
        late = &first.AddComponent<Switch>();
        late->label = "late";
        late->offAtAwake = true;
        c = &scene.CreateGameObject("third").AddComponent<Switch>();
        c->label = "c";
    });
    app.LoadScene("Main");
    app.RunFrame(Tests::Frame);
    // late belongs to the first object, so its place is between a and b, but it is missing because
    // its Awake turned it off.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(late->Updating());

    b->SetUpdating(false);
    b->SetUpdating(false); // twice: still one entry to come back
    app.RunFrame(Tests::Frame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "c"}));
    c->SetUpdating(true); // already on: nothing changes
    b->SetUpdating(true);
    late->SetUpdating(true);
    app.RunFrame(Tests::Frame);
    // late was turned on last and still runs second: the place follows from the scene order and
    // not from the order of the SetUpdating calls.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "late", "b", "c"}));

    // A copy has the original's setting; turned on, it takes its own place after the originals.
    b->SetUpdating(false);
    // b is off at this moment, and that is the setting the copy takes over. GetComponent gives a
    // pointer, hence the dereference.
    auto& copy =
        *Engine::Instantiate(b->GetGameObject(), Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0))
             .GetComponent<Switch>();
    // The copy arrives with the label "b", so it needs a name of its own to be told apart in the
    // journal.
    copy.label = "copy";
    app.RunFrame(Tests::Frame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "late", "c"}));
    copy.SetUpdating(true);
    b->SetUpdating(true);
    app.RunFrame(Tests::Frame);
    // b returns to its old place, while the copy runs last because its object is the newest.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "late", "b", "c", "copy"}));

    // A disabled component that is updating is still not updated, and an ended one leaves for good.
    b->SetEnabled(false);
    Engine::Destroy(c->GetGameObject());
    app.RunFrame(Tests::Frame);
    // b is missing at once because it is disabled. c still runs, as the deferred destroy takes it
    // away only at the end of this frame.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "late", "c", "copy"}));
    app.RunFrame(Tests::Frame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a", "late", "copy"}));
}

TEST_F(LifeCycleTest, TurningUpdatesOnOrOffDuringTheWalkTakesEffectAsIfTheyHadBeenCalledAndDidNothing) {
    // Three switches a, b, c in this order; `off` are off before the frame, `actor` runs `action` from its
    // Update (the frame's first Update of the actor).
    struct Case {
        const char* what;
        // Labels to turn off before the observed frame; the others stay on, as they were after
        // loading.
        std::vector<const char*> off;
        const char* actor;
        std::function<void(Switch& a, Switch& b, Switch& c)> action;
        // The journal of the frame in which the action runs, then that of the following frame,
        // which shows the settings left behind.
        std::vector<std::string> thisFrame, nextFrame;
    };
    const std::vector<Case> cases = {
        {"an earlier one turns a later one on: it runs in this walk",
         {"c"},
         "a",
         [](Switch&, Switch&, Switch& c) { c.SetUpdating(true); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"a later one turns an earlier one on: it runs from the next walk",
         {"a"},
         "c",
         [](Switch& a, Switch&, Switch&) { a.SetUpdating(true); },
         {"b", "c"},
         {"a", "b", "c"}},
        {"an earlier one turns a later one off: it does not run in this walk",
         {},
         "a",
         [](Switch&, Switch&, Switch& c) { c.SetUpdating(false); },
         {"a", "b"},
         {"a", "b"}},
        {"one turns itself off: the walk goes on with the next",
         {},
         "b",
         [](Switch&, Switch& b, Switch&) { b.SetUpdating(false); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"one turns itself off and on again: it is not run twice",
         {},
         "b",
         [](Switch&, Switch& b, Switch&) {
             // b is already in the journal for this frame when it turns off, so coming back in the
             // same walk must not make the walk visit it again.
             b.SetUpdating(false);
             b.SetUpdating(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"the first turns itself and the next off, and the last on",
         {"c"},
         "a",
         [](Switch& a, Switch& b, Switch& c) {
             // Three changes from inside a single Update: the running switch goes, its neighbour
             // is skipped, and the walk still reaches c, which was off when it began.
             a.SetUpdating(false);
             b.SetUpdating(false);
             c.SetUpdating(true);
         },
         {"a", "c"},
         {"c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::map<std::string, Switch*> switches;
        // The description doubles as the scene's name, so every case registers a scene of its own.
        app.RegisterScene(test.what, [&](Scene& scene) {
            // The creation order a, b, c fixes the order of the walk that all the expectations
            // rest on.
            for (const char* label : {"a", "b", "c"}) {
                Switch& s = scene.CreateGameObject(label).AddComponent<Switch>();
                s.label = label;
                switches[label] = &s;
            }
        });
        // Must be read before LoadScene. In the first case there is no scene to replace; in the
        // later ones the previous case's scene is still active and needs one more frame.
        const bool replacing = app.ActiveScene() != nullptr;
        app.LoadScene(test.what);
        if (replacing)
            app.RunFrame(Tests::Frame); // the old scene gives way at the end of this frame
        app.RunFrame(Tests::Frame);     // Start and a first walk with all three on
        for (const char* label : test.off)
            switches[label]->SetUpdating(false);
        Switch &a = *switches["a"], &b = *switches["b"], &c = *switches["c"];
        // Captures by reference, which is sound because the action is used up by the next frame,
        // inside this pass of the loop.
        switches[test.actor]->act = [&] { test.action(a, b, c); };
        TakeJournal();
        app.RunFrame(Tests::Frame);
        EXPECT_EQ(TakeJournal(), test.thisFrame);
        // The action has been used up by now, so this frame shows the settings alone.
        app.RunFrame(Tests::Frame);
        EXPECT_EQ(TakeJournal(), test.nextFrame);
    }
}

} // namespace
