/*
 * Creates one text widget and places it relative to the coin counter's layout constants, so it
 * moves along with the counter.
 */
#include "content/menu/ReplayBadge.h"

#include "engine/core/Scene.h"
#include "framework/menu/MenuLayout.h"

namespace Content {

Engine::Text& AddReplayBadge(Engine::Scene& scene) {
    using Place = Framework::CoinCounterPlace;
    Engine::Text& badge = scene.CreateGameObject("ReplayBadge").AddComponent<Engine::Text>();
    badge.SetText("REPLAY");
    badge.SetFontSize(26.0f);
    badge.SetBold(true);
    badge.SetColor(Engine::Color::FromHex(0xffd54a));
    // The width is tied to the 60 in the anchor offset, which is half of 120 and brings the left
    // edges of badge and icon together.
    badge.SetSize({120.0f, 36.0f});
    badge.SetAlignment(Engine::TextAlignment::Left);
    // Left aligned under the coin icon, one row below the counter.
    badge.SetAnchor({Place::AnchorX, Place::AnchorY},
                    {Place::IconX - Place::IconSize * 0.5f + 60.0f, Place::IconY - 52.0f});
    badge.SetRaycastTarget(false);
    return badge;
}

} // namespace Content
