#pragma once
// CoinTemplate: the template every coin is made from: a gold disc standing on its edge (so that its spin
// about the up axis shows), a Coin and a CoinMovement, and a trigger sphere a little wider than the disc.
// Built once, on first use, and kept for the whole process (templates outlive scenes).
//
// Every object of the coin is on GameLayers::Coin, whose collision rules let only balls enter the trigger.

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace Content {

class CoinTemplate {
public:
    /// The trigger volume: a column from just under the coin's spot to well above a ball's top.
    static constexpr Engine::Vector3 TriggerSize{0.45f, 1.6f, 0.45f};

    /// The template's root object.
    static const Engine::GameObject& Get();
};

} // namespace Content
