// Where a ball's sign puts its parts: every pip, hollow or filled, stays well inside the ball's outline, with
// or without a symbol in the middle; a symbol never runs into the pips around it; and the sign keeps its size
// however its ball turns as it rolls.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Badge.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Badge;
using Engine::BadgeLayout;
using Engine::BadgeSymbol;

Badge SignedBadge(int pips, BadgeSymbol symbol) {
    Badge badge;
    badge.pipsTotal = pips;
    badge.pipsFilled = pips / 2;
    badge.symbol = symbol;
    return badge;
}

TEST(BadgeLayout, EveryPipStaysInsideTheOutlineAndClearOfTheSymbolAndTheOtherPips) {
    for (const BadgeSymbol symbol : {BadgeSymbol::None, BadgeSymbol::Triangle, BadgeSymbol::Star,
                                     BadgeSymbol::Square, BadgeSymbol::Cross}) {
        for (int pips = 1; pips <= Badge::MaxPips; ++pips) {
            SCOPED_TRACE("symbol " + std::to_string(static_cast<int>(symbol)) + ", " + std::to_string(pips) +
                         " pips");
            const BadgeLayout layout = SignedBadge(pips, symbol).Layout();
            EXPECT_GT(layout.pipRadius, 0.05f) << "big enough to see";
            EXPECT_LE(layout.PipsOuterEdge(), BadgeLayout::PipsLimit + 1e-5f);
            if (symbol != BadgeSymbol::None) {
                EXPECT_GT(layout.symbolSize, 0.25f) << "big enough to tell the colours apart by";
                EXPECT_LE(layout.SymbolOuterEdge(), layout.PipsInnerEdge() + 1e-5f);
            }
            if (pips >= 2) {
                // Neighbours on the ring do not touch: the chord between two centres holds both pips.
                const float chord =
                    2.0f * layout.ringRadius * std::sin(3.14159265f / static_cast<float>(pips));
                EXPECT_GE(chord, 2.0f * (layout.pipRadius + BadgeLayout::PipOutline));
            }
        }
    }
}

TEST(BadgeLayout, ASymbolWithoutPipsFillsTheSignAndMakesRoomForANumber) {
    const BadgeLayout alone = SignedBadge(0, BadgeSymbol::Diamond).Layout();
    EXPECT_EQ(alone.ringRadius, 0.0f);
    EXPECT_LE(alone.SymbolOuterEdge(), 1.0f);
    Badge numbered = SignedBadge(0, BadgeSymbol::Diamond);
    numbered.number = 42;
    const BadgeLayout both = numbered.Layout();
    EXPECT_LT(both.symbolSize, alone.symbolSize);
    EXPECT_GT(both.symbolY, 0.0f) << "the symbol above";
    EXPECT_LT(both.numberY, 0.0f) << "the number below";
    EXPECT_GT(both.numberHeight, 0.0f);
}

class SignSize : public Tests::SceneFixture {};

TEST_F(SignSize, ABallsSignKeepsItsSizeAsTheBallTurns) {
    Engine::MeshRenderer* made = nullptr;
    App().RegisterScene("Signs", [&](Engine::Scene& scene) {
        auto& object = scene.CreateGameObject("Ball");
        object.GetTransform().SetLocalScale(Engine::Vector3(0.7f));
        made = &object.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(), Engine::Material{});
    });
    App().LoadScene("Signs");
    Frames(1);
    ASSERT_NE(made, nullptr);
    Engine::MeshRenderer& renderer = *made;
    Engine::GameObject& ball = renderer.GetGameObject();
    const float upright = renderer.WorldRadius();
    EXPECT_NEAR(upright, 0.35f, 1e-3f);
    for (const Engine::Vector3 turn :
         {Engine::Vector3(45.0f, 0.0f, 0.0f), Engine::Vector3(0.0f, 45.0f, 45.0f),
          Engine::Vector3(30.0f, 60.0f, 135.0f)}) {
        ball.GetTransform().SetEulerAngles(turn);
        EXPECT_NEAR(renderer.WorldRadius(), upright, 1e-4f);
        // The box around it grows as it turns; the sign does not follow that box.
        const auto extents = renderer.WorldBounds().extents;
        EXPECT_GT(std::max({extents.x, extents.y, extents.z}), upright * 1.1f);
    }
}

} // namespace
