// A burst's particles fly where they were thrown, in scaled game time: each read of a frame shows them at
// their place along the throw, a held game holds them, and a particle whose flight is over is gone.

#include "engine/render/ParticleSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;
using Engine::Vector3;

class ParticleSystemTest : public Tests::SceneFixture {
protected:
    ParticleSystem& Burst() {
        ParticleSystem* made = nullptr;
        App().RegisterScene("Burst", [&made](Engine::Scene& scene) {
            auto& object = scene.CreateGameObject("Burst");
            object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
            made = &object.AddComponent<ParticleSystem>();
            made->burstCount = 8;
            made->startLifetime = 0.5f;
            made->gravity = 4.0f;
        });
        App().LoadScene("Burst");
        Frames(1); // Start plays the first burst
        return *made;
    }
    static constexpr float frame = 0.02f;
};

TEST_F(ParticleSystemTest, EachParticleIsWhereItsThrowTookItAndGoesWhenItsFlightIsOver) {
    ParticleSystem& burst = Burst();
    const std::vector<Engine::Particle> thrown = burst.Particles(); // the frame it was played in: age 0
    ASSERT_EQ(thrown.size(), 8u);
    for (const auto& p : thrown) {
        EXPECT_EQ(p.position, Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(p.age, 0.0f);
        EXPECT_GT(p.velocity.y, 0.0f) << "thrown upwards";
        EXPECT_GE(p.lifetime, 0.7f * 0.5f);
        EXPECT_LE(p.lifetime, 0.5f);
    }

    Frames(10, frame);
    const auto& flying = burst.Particles();
    ASSERT_EQ(flying.size(), thrown.size()) << "none has flown its 0.35 s yet";
    const float t = 10 * frame;
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const Vector3 expected =
            thrown[i].position + thrown[i].velocity * t - Vector3(0.0f, 0.5f * 4.0f * t * t, 0.0f);
        EXPECT_NEAR(flying[i].position.x, expected.x, 1e-5f);
        EXPECT_NEAR(flying[i].position.y, expected.y, 1e-5f);
        EXPECT_NEAR(flying[i].position.z, expected.z, 1e-5f);
        EXPECT_NEAR(flying[i].velocity.y, thrown[i].velocity.y - 4.0f * t, 1e-5f);
        EXPECT_NEAR(flying[i].age, t, 1e-5f);
    }

    // A held game holds the particles where they are.
    const Vector3 before = flying[0].position;
    Engine::Time::Hold(Engine::TimeHold::PlayerPause);
    Frames(20, frame);
    EXPECT_EQ(burst.Particles()[0].position, before);
    EXPECT_TRUE(burst.IsAlive());
    Engine::Time::Release(Engine::TimeHold::PlayerPause);

    // A second burst joins the first one's particles still flying, and each goes at the end of its own
    // flight.
    Frames(8, frame); // 0.36 s: some of the first burst may have landed already
    const std::size_t firstLeft = burst.Particles().size();
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), firstLeft + 8);
    Frames(10, frame); // 0.56 s: every particle of the first burst is down
    EXPECT_EQ(burst.Particles().size(), 8u);
    for (const auto& p : burst.Particles())
        EXPECT_NEAR(p.age, 10 * frame, 1e-5f);
    Frames(25, frame);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_FALSE(burst.IsAlive());
}

} // namespace
