// Event and Handler: identity, removal, and changes to the list while it is being raised.

#include "engine/core/Event.h"

#include <gtest/gtest.h>

using Engine::Event;
using Engine::Handler;

namespace {

TEST(EventTest, HandlersAreAddedAndRemovedByIdentity) {
    Event<int> scored;
    std::vector<int> seen;
    Handler<int> first([&](int v) { seen.push_back(v); });
    Handler<int> lookalike([&](int v) { seen.push_back(v); });
    Handler<int> copyOfFirst = first;

    scored.Raise(1); // no handler: nothing happens
    scored.Add(first);
    scored.Add(copyOfFirst); // the same handler: not added twice
    scored.Add(lookalike);
    scored.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));

    scored.Remove(copyOfFirst);
    scored.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 3}));
    scored.Remove(first); // not there any more: nothing happens
    EXPECT_EQ(scored.HandlerCount(), 1u);
}

TEST(EventTest, ChangesDuringARaiseFollowTheSnapshot) {
    Event<> tick;
    std::vector<std::string> calls;
    Handler<> late([&] { calls.push_back("late"); });
    Handler<> second([&] { calls.push_back("second"); });
    Handler<> first;
    first = Handler<>([&] {
        calls.push_back("first");
        tick.Remove(first);  // removing itself
        tick.Remove(second); // removing one that has not run yet
        tick.Add(late);      // added now: first called by the next raise
    });
    tick.Add(first);
    tick.Add(second);

    tick.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    tick.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, RemovedAndAddedAgainDuringARaiseRunsOnceNextTime) {
    Event<> tick;
    int count = 0;
    Handler<> counter([&] { ++count; });
    bool juggled = false;
    Handler<> juggler([&] {
        if (juggled)
            return;
        juggled = true;
        tick.Remove(counter);
        tick.Add(counter);
    });
    tick.Add(juggler);
    tick.Add(counter);
    tick.Raise();
    EXPECT_EQ(count, 0) << "moved to the end of the list during the raise";
    tick.Raise();
    EXPECT_EQ(count, 1);
}

TEST(EventTest, BoundMemberHandlerAndCopiedEventStartsEmpty) {
    struct Score {
        int total = 0;
        void Add(int value) { total += value; }
    } score;
    Event<int> ballDestroyed;
    auto handle = Handler<int>::Bind(&score, &Score::Add);
    ballDestroyed.Add(handle);
    Event<int> copy = ballDestroyed;
    copy.Raise(5);
    ballDestroyed.Raise(3);
    EXPECT_EQ(score.total, 3);
}

} // namespace
