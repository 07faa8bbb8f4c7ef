// The ball colours stay apart for everyone: for normal vision and simulated protanopia, deuteranopia and
// tritanopia (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB), every pair of a set's six
// colours keeps a minimum CIELAB distance (ΔE*ab), and every colour keeps one from the felt and the shooter's
// pad it rolls over. Checked for the default set and every shop set that claims to be colour-blind safe, with
// the colours their balls are drawn in.

#include "content/look/Palette.h"

#include "content/balls/BallTemplates.h"
#include "content/shop/BallSetCatalog.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Matrix = std::array<std::array<float, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision visions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

/// Between two ball colours, and between a ball colour and what it rolls over.
constexpr float MinimumBetweenBalls = 30.0f;
constexpr float MinimumFromSurfaces = 20.0f;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Lab {
    float l, a, b;
};

/// The colour as seen with `vision`, in CIELAB (D65).
Lab Seen(const Color& c, const Vision& vision) {
    const float rgb[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float s[3];
    for (int i = 0; i < 3; ++i) {
        float v = 0.0f;
        for (int j = 0; j < 3; ++j)
            v += vision.matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * rgb[j];
        s[i] = std::clamp(v, 0.0f, 1.0f);
    }
    const float x = (0.4124f * s[0] + 0.3576f * s[1] + 0.1805f * s[2]) / 0.95047f;
    const float y = 0.2126f * s[0] + 0.7152f * s[1] + 0.0722f * s[2];
    const float z = (0.0193f * s[0] + 0.1192f * s[1] + 0.9505f * s[2]) / 1.08883f;
    const auto f = [](float t) {
        return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float DeltaE(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

struct Named {
    std::string name;
    Color color;
};

/// The colours the set's balls are drawn in.
std::vector<Named> BallColours(const MainGame::Balls::BallSet& set) {
    using MainGame::Balls::BallType;
    std::vector<Named> colours;
    for (BallType type : {BallType::Red, BallType::Purple, BallType::Yellow, BallType::Green, BallType::Blue,
                          BallType::Grey}) {
        const MainGame::Balls::Ball* ball = set.GetBall(type);
        EXPECT_NE(ball, nullptr);
        if (ball)
            colours.push_back({std::string(MainGame::Balls::BallTypeName(type)),
                               ball->GetComponent<Engine::MeshRenderer>()->GetMaterial().color});
    }
    return colours;
}

TEST(Palette, EveryColourBlindSafeSetKeepsItsColoursApartUnderEveryVision) {
    std::vector<const MainGame::Balls::BallSet*> sets = Content::BallSetCatalog::Get().ColourBlindSafeSets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front(), &Content::BallTemplates::Get().DefaultSet()) << "the default set is one of them";
    const Named surfaces[] = {{"felt", Content::Palette::Felt}, {"pad", Content::Palette::Pad}};
    for (const auto* set : sets) {
        const std::vector<Named> balls = BallColours(*set);
        ASSERT_EQ(balls.size(), 6u);
        for (const Vision& vision : visions) {
            for (std::size_t i = 0; i < balls.size(); ++i) {
                const Lab seen = Seen(balls[i].color, vision);
                for (std::size_t j = i + 1; j < balls.size(); ++j)
                    EXPECT_GE(DeltaE(seen, Seen(balls[j].color, vision)), MinimumBetweenBalls)
                        << set->Name() << ": " << balls[i].name << " and " << balls[j].name << " with "
                        << vision.name;
                for (const Named& surface : surfaces)
                    EXPECT_GE(DeltaE(seen, Seen(surface.color, vision)), MinimumFromSurfaces)
                        << set->Name() << ": " << balls[i].name << " on the " << surface.name << " with "
                        << vision.name;
            }
        }
    }
}

TEST(Palette, TheCheckCatchesRedAndGreenThatLookAlikeWithDeuteranopia) {
    // Material red 600 and green 600: apart to normal vision, alike with deuteranopia. The check sees it.
    const Lab red = Seen(Color::FromHex(0xE53935), visions[2]);
    const Lab green = Seen(Color::FromHex(0x43A047), visions[2]);
    EXPECT_LT(DeltaE(red, green), MinimumBetweenBalls);
    EXPECT_GE(DeltaE(Seen(Color::FromHex(0xE53935), visions[0]), Seen(Color::FromHex(0x43A047), visions[0])),
              MinimumBetweenBalls);
}

} // namespace
