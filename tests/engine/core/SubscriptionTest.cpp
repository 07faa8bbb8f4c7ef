// Subscriptions that end themselves: a Connection removes its handler when it ends, a component's
// subscriptions end after its OnDestroy or OnDisable, and a copy subscribes to nothing it did not
// subscribe to itself.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Engine::Connection;
using Engine::Event;
using Engine::Handler;

namespace {

TEST(ConnectionTest, EndsItsHandlerWhenItEndsAndNeverOutlivesItsEvent) {
    // Held by pointer so that the event can be destroyed before its connections further down.
    auto scored = std::make_unique<Event<int>>();
    std::vector<int> seen;
    Handler<int> handler([&](int v) { seen.push_back(v); });
    {
        Connection kept = scored->Connect(handler);
        EXPECT_TRUE(kept.Connected());
        // The connection returned here is a temporary that ends at once. It must not take the
        // handler away with it, which the single 1 in `seen` confirms.
        EXPECT_FALSE(scored->Connect(handler).Connected()) << "already there: this call did not add it";
        const Connection copy = kept;
        EXPECT_FALSE(copy.Connected()) << "a copy holds no subscription";
        scored->Raise(1);
        // The subscription passes to movedTo without a gap: the handler still hears 2 and is
        // removed when the block ends, before 3.
        Connection movedTo = std::move(kept);
        EXPECT_FALSE(kept.Connected());
        scored->Raise(2);
    } // movedTo ends here; the empty copy and the moved-from connection end nothing
    scored->Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    Connection late = scored->Connect(handler);
    Connection other = scored->Connect(Handler<int>([&](int v) { seen.push_back(-v); }));
    late = std::move(other); // assigning over a connection ends the one it held
    scored->Raise(4);
    // 4 arrives as -4 only: the assignment removed the first handler and kept the negating one
    // that came with `other`.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -4}));

    scored.reset(); // the event goes first: ending the connection later touches nothing
    EXPECT_FALSE(late.Connected());
    late.Disconnect();
}

TEST(ConnectionTest, ADisconnectDuringARaiseSkipsTheHandlerLaterInIt) {
    Event<> tick;
    std::vector<std::string> calls;
    // Declared before `first`, whose handler captures it by reference; it is filled only after
    // that handler has been connected.
    Connection second;
    Connection first = tick.Connect(Handler<>([&] {
        calls.push_back("first");
        second.Disconnect();
    }));
    second = tick.Connect(Handler<>([&] { calls.push_back("second"); }));
    tick.Raise();
    tick.Raise();
    // In the first raise "second" was still connected when the raise began and yet is not called.
    // In the second raise it is simply gone, and disconnecting it again does nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

// Shared by all the tests below, so whatever a test leaves subscribed has to be cleared in
// TearDown.
Event<std::string> announced;

// Keeps two subscriptions of different lifetimes to the same event, each with its own record of
// what it heard, so a test can see which one was active at a given moment.
struct Listener : Engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<std::string> heard;
    std::vector<std::string> heardWhileEnabled;
    Engine::Handler<std::string> OnAnnouncedHandle;
    Engine::Handler<std::string> OnAnnouncedWhileEnabledHandle;

    void Awake() override {
        // The handlers are built in Awake because they capture `this`. A copy runs its own Awake
        // and so gets handlers that write to its own vectors, not to the original's.
        OnAnnouncedHandle = Engine::Handler<std::string>([this](std::string text) { heard.push_back(text); });
        OnAnnouncedWhileEnabledHandle =
            Engine::Handler<std::string>([this](std::string text) { heardWhileEnabled.push_back(text); });
        Subscribe(announced, OnAnnouncedHandle);
    }
    // Subscribes anew at each enabling, which relies on the previous subscription having ended
    // with OnDisable.
    void OnEnable() override { SubscribeWhileEnabled(announced, OnAnnouncedWhileEnabledHandle); }
    // Raised while the Awake subscription is still held, so the component's own handler is called
    // during its destruction.
    void OnDestroy() override { announced.Raise("own destroy"); }
};

class SubscriptionTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        App().RegisterScene("Main", [this](Engine::Scene& scene) {
            listener = &scene.CreateGameObject("listener").AddComponent<Listener>();
        });
        App().LoadScene("Main");
        Frames(1);
    }
    void TearDown() override { announced.Clear(); }
    Listener* listener = nullptr;
};

TEST_F(SubscriptionTest, EndAfterOnDisableAndAfterOnDestroy) {
    announced.Raise("enabled");
    listener->SetEnabled(false);
    announced.Raise("disabled");
    listener->SetEnabled(true);
    announced.Raise("enabled again");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"enabled", "disabled", "enabled again"}));
    EXPECT_EQ(listener->heardWhileEnabled, (std::vector<std::string>{"enabled", "enabled again"}));
    // One handler from Awake and one from OnEnable.
    EXPECT_EQ(announced.HandlerCount(), 2u) << "enabling again subscribed once, not twice";

    // The reference is needed only to reach the game object; after the frame below neither it nor
    // `listener` may be used.
    Listener& kept = *listener;
    Engine::Destroy(kept.GetGameObject());
    Frames(1); // destroyed at the end of the frame; the event is raised inside its OnDestroy
    EXPECT_EQ(announced.HandlerCount(), 0u) << "nothing is left subscribed once the object is gone";
}

TEST_F(SubscriptionTest, ACopyOfALiveListenerHoldsOnlyItsOwnSubscriptions) {
    auto& copy = Engine::Instantiate(*listener, {0.0f, 0.0f, 0.0f}, Engine::Quaternion(1, 0, 0, 0));
    // Two for the original and two for the copy, already present without a frame having run.
    EXPECT_EQ(announced.HandlerCount(), 4u) << "the copy subscribed its own handlers when it woke";
    copy.SetEnabled(false);
    announced.Raise("copy disabled");
    EXPECT_EQ(listener->heardWhileEnabled, (std::vector<std::string>{"copy disabled"}))
        << "disabling the copy ended only the copy's subscription";
    // The copy was disabled before the raise, so its own handler had ended by then.
    EXPECT_TRUE(copy.heardWhileEnabled.empty());
}

} // namespace
