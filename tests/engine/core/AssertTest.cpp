// ENGINE_ASSERT: a broken precondition ends the debug and sanitizer builds at once, naming itself; the
// release build does not even evaluate the condition.

#include "engine/core/Assert.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

#if defined(ENGINE_ASSERTIONS)

TEST(AssertDeathTest, BrokenPreconditionsAbortNamingTheCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine::Template ring("Ring");
    Engine::Template other("Other");
    EXPECT_DEATH(ring.Root().GetTransform().GetChild(0), "assertion failed: index < children.size\\(\\)");
    EXPECT_DEATH(ring.CreateChild(other.Root(), "Stray"), "same template");
    const Engine::Ref<Engine::GameObject> empty;
    EXPECT_DEATH(static_cast<void>(&*empty), "target is live");
}

#else

TEST(AssertTest, ReleaseBuildsDoNotEvaluateTheCondition) {
    int evaluated = 0;
    ENGINE_ASSERT(++evaluated > 0, "counts its evaluations");
    EXPECT_EQ(evaluated, 0);
}

#endif

} // namespace
