// What the renderer streams for the patches on the ground and the signs of a few objects: a contact shadow
// that softens, widens and fades as its ball rises and is gone well above the ground, a glow whose pulse
// swings its strength, a sign that stands on the face towards the eye with its counts clamped, and nothing
// at all for an object that shows nothing or has no size.

#include "engine/render/RenderRecords.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Badge;
using Engine::BadgeInstance;
using Engine::ContactShadow;
using Engine::GroundInstance;
using Engine::Vector3;

struct Patch {
    float kind;
    float x, y, z, radius;
    float r, g, b, a;
};

struct Sign {
    float x, y, z, size;
    float symbol, pipsTotal, pipsFilled, number;
};

struct MarksCase {
    std::string name;
    Vector3 position; // of a unit-diameter ball
    bool withMesh;
    ContactShadow shadow;
    Badge badge;
    float pulseTime;
    std::vector<Patch> ground;
    std::optional<Sign> sign;
};
void PrintTo(const MarksCase& c, std::ostream* os) {
    *os << c.name;
}

ContactShadow Casting() {
    ContactShadow shadow;
    shadow.cast = true; // ground at 0, size 1.5, opacity 0.6
    return shadow;
}

Badge Glowing(float glow, float pulseRate) {
    Badge badge;
    badge.glow = glow;
    badge.pulseRate = pulseRate;
    badge.glowColor = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    return badge;
}

Badge Numbered() {
    Badge badge;
    badge.symbol = Engine::BadgeSymbol::Star;
    badge.pipsTotal = 20;
    badge.pipsFilled = 15;
    badge.number = 5000;
    return badge;
}

// The eye looks at every ball from 10 along +z.
constexpr float EyeZ = 10.0f;

const MarksCase marksCases[] = {
    // Resting: radius 0.75 (1.5 x 0.5), full opacity, drifted 0.125 away from the light.
    {"RestingBallCastsAFullShadow",
     {2.0f, 0.5f, 0.0f},
     true,
     Casting(),
     Badge{},
     0.0f,
     {{GroundInstance::Shadow, 2.04375f, 0.004f, 0.06875f, 0.75f, 0.0f, 0.0f, 0.0f, 0.6f}},
     std::nullopt},
    // One unit up: half as dark, wider by a third of the rise over the radius, drifted 0.525.
    {"RisenBallCastsAWiderFainterShadow",
     {0.0f, 1.5f, 0.0f},
     true,
     Casting(),
     Badge{},
     0.0f,
     {{GroundInstance::Shadow, 0.18375f, 0.004f, 0.28875f, 1.25f, 0.0f, 0.0f, 0.0f, 0.3f}},
     std::nullopt},
    {"BallFourRadiiUpCastsNoShadow", {0.0f, 2.5f, 0.0f}, true, Casting(), Badge{}, 0.0f, {}, std::nullopt},
    // Without a shadow the glow lies under the ball's lowest point.
    {"SteadyGlowLiesUnderTheBall",
     {1.0f, 0.5f, -1.0f},
     true,
     ContactShadow{},
     Glowing(0.5f, 0.0f),
     3.0f,
     {{GroundInstance::Glow, 1.0f, 0.006f, -1.0f, 1.05f, 0.5f, 0.25f, 0.0f, 0.075f}},
     std::nullopt},
    // At the pulse's low point a fifth of the strength is left; the glow lies on the shadow's ground.
    {"PulsingGlowAtItsLowPoint",
     {0.0f, 0.5f, 0.0f},
     true,
     Casting(),
     Glowing(0.8f, 1.0f),
     0.75f,
     {{GroundInstance::Shadow, 0.04375f, 0.004f, 0.06875f, 0.75f, 0.0f, 0.0f, 0.0f, 0.6f},
      {GroundInstance::Glow, 0.0f, 0.006f, 0.0f, 1.05f, 0.16f, 0.08f, 0.0f, 0.024f}},
     std::nullopt},
    {"GlowAboveFullStrengthIsClamped",
     {0.0f, 0.5f, 0.0f},
     true,
     ContactShadow{},
     Glowing(3.0f, 0.0f),
     0.0f,
     {{GroundInstance::Glow, 0.0f, 0.006f, 0.0f, 1.05f, 1.0f, 0.5f, 0.0f, 0.15f}},
     std::nullopt},
    // The sign stands just in front of the ball towards the eye, 0.9 of its radius; counts are clamped.
    {"SignFacesTheEyeWithItsCountsClamped",
     {0.0f, 0.5f, 0.0f},
     true,
     ContactShadow{},
     Numbered(),
     0.0f,
     {},
     Sign{0.0f, 0.5f, 0.51f, 0.45f, static_cast<float>(Engine::BadgeSymbol::Star), 12.0f, 12.0f, 999.0f}},
    {"PlainBallAddsNothing", {0.0f, 0.5f, 0.0f}, true, ContactShadow{}, Badge{}, 0.0f, {}, std::nullopt},
    {"ObjectWithoutAMeshAddsNothing",
     {0.0f, 0.5f, 0.0f},
     false,
     Casting(),
     Numbered(),
     0.0f,
     {},
     std::nullopt},
};

class RenderRecordsMarks : public Tests::SceneFixture, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(RenderRecordsMarks, HoldWhatTheObjectShows) {
    const MarksCase& c = GetParam();
    Engine::MeshRenderer* renderer = nullptr;
    App().RegisterScene("Marks", [&](Engine::Scene& scene) {
        auto& object = scene.CreateGameObject("Ball");
        object.GetTransform().SetLocalPosition(c.position);
        renderer = &object.AddComponent<Engine::MeshRenderer>(
            c.withMesh ? Engine::Mesh::Sphere() : std::shared_ptr<const Engine::Mesh>(), Engine::Material{});
        renderer->SetShadow(c.shadow);
        renderer->SetBadge(c.badge);
    });
    App().LoadScene("Marks");
    Frames(1);
    ASSERT_NE(renderer, nullptr);

    std::vector<GroundInstance> ground{GroundInstance{}}; // kept: the records are added after it
    std::vector<BadgeInstance> badges;
    Engine::RenderRecords::AppendMarks(*renderer, Vector3(c.position.x, c.position.y, EyeZ), c.pulseTime,
                                       ground, badges);

    ASSERT_EQ(ground.size(), c.ground.size() + 1);
    constexpr float near = 1e-4f;
    for (std::size_t i = 0; i < c.ground.size(); ++i) {
        SCOPED_TRACE("patch " + std::to_string(i));
        const GroundInstance& g = ground[i + 1];
        const Patch& want = c.ground[i];
        EXPECT_EQ(g.kind, want.kind);
        EXPECT_NEAR(g.centreRadius[0], want.x, near);
        EXPECT_NEAR(g.centreRadius[1], want.y, near);
        EXPECT_NEAR(g.centreRadius[2], want.z, near);
        EXPECT_NEAR(g.centreRadius[3], want.radius, near);
        EXPECT_NEAR(g.color[0], want.r, near);
        EXPECT_NEAR(g.color[1], want.g, near);
        EXPECT_NEAR(g.color[2], want.b, near);
        EXPECT_NEAR(g.color[3], want.a, near);
    }
    ASSERT_EQ(badges.size(), c.sign ? 1u : 0u);
    if (c.sign) {
        const BadgeInstance& b = badges[0];
        EXPECT_NEAR(b.centreSize[0], c.sign->x, near);
        EXPECT_NEAR(b.centreSize[1], c.sign->y, near);
        EXPECT_NEAR(b.centreSize[2], c.sign->z, near);
        EXPECT_NEAR(b.centreSize[3], c.sign->size, near);
        EXPECT_EQ(b.sign[0], c.sign->symbol);
        EXPECT_EQ(b.sign[1], c.sign->pipsTotal);
        EXPECT_EQ(b.sign[2], c.sign->pipsFilled);
        EXPECT_EQ(b.sign[3], c.sign->number);
        const Engine::BadgeLayout layout = c.badge.Layout();
        EXPECT_EQ(b.ring[0], layout.ringRadius);
        EXPECT_EQ(b.ring[2], layout.symbolSize);
        EXPECT_EQ(b.number[0], layout.numberHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, RenderRecordsMarks, ::testing::ValuesIn(marksCases), Tests::CaseName{});

} // namespace
