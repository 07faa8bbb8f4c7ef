#pragma once
// CoinGlint: a coin catches the light now and then: every `period` seconds its face brightens towards
// `glintColor` and back within `glintTime`. Each coin starts at its own point of the cycle (from its
// instance id), so a board of coins does not blink in step. Scaled time: a paused game holds the glint.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace MainGame::Coins {

class CoinGlint : public Engine::Component {
    ENGINE_COMPONENT(CoinGlint)
public:
    /// Authored: the coin's face.
    Engine::Ref<Engine::MeshRenderer> face;
    float period = 1.8f;
    float glintTime = 0.35f;
    Engine::Color glintColor = Engine::Color::White();

    void Start() override;
    void Update() override;

private:
    Engine::Color baseColor;
    float clock = 0.0f;
    bool lit = false;
};

} // namespace MainGame::Coins
