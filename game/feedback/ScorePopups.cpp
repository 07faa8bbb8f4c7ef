/*
 * Animates a fixed pool of texts, with popups[i] holding the state of popupTexts[i]. A ball event
 * takes a slot in Show, which records the screen position, colour and motion setting once; Update
 * then ages the slots, moves and fades their texts, and hides those that finish. An age below zero
 * marks a slot that is not showing. Show switches updating on, and Update switches it off when
 * nothing is left.
 */
#include "game/feedback/ScorePopups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/BallMovement.h"
#include "game/feedback/EffectSlots.h"

#include <algorithm>
#include <string>

namespace MainGame::Feedback {

void ScorePopups::Awake() {
    // Sized once here, so popupTexts must not shrink afterwards, or a slot number could index past
    // its end.
    popups.assign(popupTexts.size(), Popup{});
    for (const auto& text : popupTexts)
        if (Engine::Text* t = text.Get())
            t->GetGameObject().SetActive(false);
    OnABallDestroyedHandle = Engine::Handler<Balls::Ball&>([this](Balls::Ball& ball) { Show(ball, false); });
    OnABallExplodeHandle = Engine::Handler<Balls::Ball&>([this](Balls::Ball& ball) { Show(ball, true); });
    Subscribe(Balls::BallMovement::OnABallDestroyed, OnABallDestroyedHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
    // Updated only while a popup shows.
    SetUpdating(showing > 0);
}

int ScorePopups::ActiveCount() const {
    return static_cast<int>(
        std::count_if(popups.begin(), popups.end(), [](const Popup& p) { return p.age >= 0.0f; }));
}

void ScorePopups::Show(Balls::Ball& ball, bool explosion) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || popups.empty())
        return;
    const std::size_t slot = Feedback::EffectSlots::Take(popups);
    Engine::Text* text = popupTexts[slot].Get();
    if (!text)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(ball.GetTransform().Position());
    // A depth of zero or less means the ball is not in front of the camera, so its screen position
    // is of no use.
    if (screen.z <= 0.0f)
        return;
    Popup& popup = popups[slot];
    popup.age = 0.0f;
    popup.origin = {screen.x, screen.y};
    popup.color = explosion ? explosionColor : color;
    popup.still = Framework::MenuSettings::ReducedMotion();
    text->SetText(Feedback::EffectSlots::Number(ball.CurrentScore(), /*plus*/ true));
    text->SetFontSize(explosion ? explosionFontSize : fontSize);
    text->SetColor(popup.color);
    text->GetTransform().SetPosition({popup.origin.x, popup.origin.y, 0.0f});
    text->GetGameObject().SetActive(true);
    // This also counts up when a slot that is still showing is reused, so the value may run high
    // until the next Step replaces it.
    ++showing;
    SetUpdating(true);
}

void ScorePopups::Update() {
    if (showing == 0)
        return;
    showing = Feedback::EffectSlots::Step(
        popups, Engine::Time::DeltaTime(), lifetime,
        [this](std::size_t i, const Popup& popup, float t) {
            Engine::Text* text = popupTexts[i].Get();
            if (!text)
                return false;
            // Eases out: at t = 0.5 the last factor is 1 - 0.25 = 0.75, so a rise of 70 has
            // already covered 52.5 before scaling.
            const float up =
                popup.still ? 0.0f : rise * Engine::Widget::Scale() * (1.0f - (1.0f - t) * (1.0f - t));
            text->GetTransform().SetPosition({popup.origin.x, popup.origin.y + up, 0.0f});
            // Full for the first half, then fading out.
            if (t >= 0.5f)
                text->SetColor(popup.color.WithAlpha(1.0f - (t - 0.5f) * 2.0f));
            return true;
        },
        [this](std::size_t i, const Popup&) {
            if (Engine::Text* text = popupTexts[i].Get())
                text->GetGameObject().SetActive(false);
        });
    SetUpdating(showing > 0);
}

} // namespace MainGame::Feedback
