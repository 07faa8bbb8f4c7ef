#pragma once
// CoinTemplate: the template every coin is made from: a gold disc standing on its edge (so that its spin
// about the up axis shows), a Coin and a CoinMovement, and a trigger sphere a little wider than the disc.
// Built once, on first use, and kept for the whole process (templates outlive scenes).
//
// The coin is on CoinLayer, which touches only the layer the balls are on (the default layer): a coin's
// trigger is entered by balls and by nothing else. The layer matrix is the game's, not the template's: the
// scene builder applies the rules with ApplyLayerRules().

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace Content {

class CoinTemplate {
public:
    static constexpr int CoinLayer = 9;
    static constexpr int BallLayer = 0;
    /// The trigger volume: a column from just under the coin's spot to well above a ball's top.
    static constexpr Engine::Vector3 TriggerSize{0.45f, 1.6f, 0.45f};

    /// Lets CoinLayer touch BallLayer only.
    static void ApplyLayerRules();

    /// The template's root object.
    static const Engine::GameObject& Get();
};

} // namespace Content
