// Self destruction: hide or destroy a fixed scaled time after activation; every showing starts a full delay;
// a zero delay acts on the next frame; a negative authored delay becomes 0.

#include "game/feedback/SelfDestruction.h"

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using MainGame::Feedback::SelfDestruction;
using Type = MainGame::Feedback::SelfDestruction::DestructionType;

namespace {

// At a tenth of a second per frame, the 0.5 s delay used below lasts five frames, which is where
// the expected count of 5 comes from.
constexpr float frameSeconds = 0.1f;

// One scene with one self-destructing object. The Ref turns false once the object is destroyed, so
// a test can still ask about it afterwards.
struct Notice {
    Application app;
    Engine::Ref<Engine::GameObject> object;

    // LoadScene builds the scene before it returns, so `object` is already set when the
    // constructor ends. No frame has run by then, so FramesUntilGone starts counting from the very
    // first frame.
    Notice(Type type, float delay, bool startActive = true) {
        app.RegisterScene("Main", [&](Scene& scene) {
            Engine::GameObject& notice = scene.CreateGameObject("notice");
            auto& destruction = notice.AddComponent<SelfDestruction>();
            destruction.SetDestructionType(type);
            destruction.SetDestructionDelayTime(delay);
            notice.SetActive(startActive);
            object = &notice;
        });
        app.LoadScene("Main");
    }
    /// Frames run until the object is hidden or gone (at most `limit`).
    int FramesUntilGone(int limit = 200) {
        // The count starts at 1 and includes the frame in which the object went. A result of -1
        // means it was still showing after `limit` frames.
        for (int frames = 1; frames <= limit; ++frames) {
            app.RunFrame(frameSeconds);
            // The Ref is tested first because a destroyed object has no active flag left to read.
            if (!object || !object->ActiveSelf())
                return frames;
        }
        return -1;
    }
};

TEST(SelfDestructionTest, HideSwitchesTheObjectOffAfterTheDelayAndDestroyRemovesIt) {
    Notice hidden(Type::Hide, 0.5f);
    EXPECT_EQ(hidden.FramesUntilGone(), 5);
    EXPECT_TRUE(hidden.object) << "a hidden notice still exists";

    Notice destroyed(Type::Destroy, 0.5f);
    EXPECT_EQ(destroyed.FramesUntilGone(), 5);
    EXPECT_FALSE(destroyed.object) << "a destroyed object is gone at the end of that frame";
}

TEST(SelfDestructionTest, EveryShowingLastsTheFullDelay) {
    Notice notice(Type::Hide, 0.5f, false);
    // Ten frames are 1.0 s, twice the delay. The full five frames counted after activation show
    // that none of this time was used up.
    for (int i = 0; i < 10; ++i)
        notice.app.RunFrame(frameSeconds);
    EXPECT_FALSE(notice.object->ActiveSelf()) << "an inactive object waits for nothing";

    notice.object->SetActive(true);
    EXPECT_EQ(notice.FramesUntilGone(), 5);
    notice.object->SetActive(true);
    EXPECT_EQ(notice.FramesUntilGone(), 5) << "shown again after hiding: another full delay";

    notice.object->SetActive(true);
    notice.app.RunFrame(frameSeconds);
    notice.app.RunFrame(frameSeconds);
    // Two frames have spent 0.2 s of the 0.5 s. A wait that merely resumed would end after three
    // more frames, so the 5 below proves a restart.
    notice.object->SetActive(false);
    notice.object->SetActive(true);
    EXPECT_EQ(notice.FramesUntilGone(), 5) << "switching off stops the wait; the next showing starts over";
}

TEST(SelfDestructionTest, ActivatingAnActiveObjectStartsNoSecondTimer) {
    Notice notice(Type::Hide, 0.5f);
    notice.app.RunFrame(frameSeconds);
    notice.app.RunFrame(frameSeconds);
    // The object is already active, so the first timer keeps running: 2 frames before this call
    // and 3 after it make the 5. A restarted timer would give 5 here instead of 3.
    notice.object->SetActive(true);
    EXPECT_EQ(notice.FramesUntilGone(), 3);
}

TEST(SelfDestructionTest, AZeroDelayActsOnTheNextFrameAndANegativeOneBecomesZero) {
    Notice zero(Type::Destroy, 0.0f);
    EXPECT_EQ(zero.FramesUntilGone(), 1);

    Notice negative(Type::Hide, -3.0f);
    // This is read before any frame runs, so the clamp must already have happened during loading.
    EXPECT_EQ(negative.object->GetComponent<SelfDestruction>()->DestructionDelayTime(), 0.0f)
        << "validation at load clamps the delay";
    EXPECT_EQ(negative.FramesUntilGone(), 1);
}

} // namespace
