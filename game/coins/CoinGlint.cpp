/*
 * Runs a repeating clock that blends the face colour towards the glint and back to the colour
 * saved in Start.
 */
#include "game/coins/CoinGlint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"

#include <cmath>

namespace MainGame::Coins {

void CoinGlint::Start() {
    if (const Engine::MeshRenderer* renderer = face.Get())
        baseColor = renderer->GetMaterial().color;
    const auto id = static_cast<unsigned>(GetGameObject().GetInstanceID());
    // The multiplication scatters neighbouring ids: id 1 gives 761, which starts a 1.8 second
    // cycle at about 1.37 seconds.
    clock = static_cast<float>((id * 2654435761u) % 1000u) / 1000.0f * period;
}

void CoinGlint::Update() {
    Engine::MeshRenderer* renderer = face.Get();
    if (!renderer || period <= 0.0f)
        return;
    clock = std::fmod(clock + Engine::Time::DeltaTime(), period);
    if (clock < glintTime) {
        const float shine = Engine::Math::Sin(clock / glintTime * Engine::Math::Pi);
        renderer->GetMaterial().color = Engine::Color::Lerp(baseColor, glintColor, shine * 0.8f);
        lit = true;
    } else if (lit) {
        // The lit flag restores the base colour once per glint instead of every frame.
        renderer->GetMaterial().color = baseColor;
        lit = false;
    }
}

} // namespace MainGame::Coins
