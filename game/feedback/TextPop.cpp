/*
 * Plays a short animation on the object's text, driven by age: negative when idle, otherwise the
 * seconds since Pop. Pop resets the age and turns updating on; Update writes the look each frame,
 * then restores size and colour and turns itself off. Awake must have captured the resting look
 * first.
 */
#include "game/feedback/TextPop.h"

#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "framework/menu/MenuSettings.h"

#include <cmath>

namespace MainGame::Feedback {

void TextPop::Awake() {
    text = GetComponent<Engine::Text>();
    if (text) {
        baseSize = text->FontSize();
        baseColor = text->GetColor();
    }
    // Updated only while it pops.
    SetUpdating(text && age >= 0.0f);
}

void TextPop::Pop() {
    if (!text)
        return;
    age = 0.0f;
    still = Framework::MenuSettings::ReducedMotion();
    SetUpdating(true);
}

void TextPop::Update() {
    if (age < 0.0f || !text)
        return;
    age += Engine::Time::DeltaTime();
    const float t = age / popTime;
    if (t >= 1.0f) {
        age = -1.0f;
        text->SetFontSize(baseSize);
        text->SetColor(baseColor);
        SetUpdating(false);
        return;
    }
    // Half a sine wave, 0 at both ends and 1 at t = 0.5: with an amount of 0.45, a size of 20
    // peaks at 29.
    const float swell = Engine::Math::Sin(t * Engine::Math::Pi);
    if (still) {
        text->SetColor(Engine::Color::Lerp(baseColor, popColor, swell));
    } else {
        text->SetFontSize(baseSize * (1.0f + amount * swell));
        text->SetColor(Engine::Color::Lerp(baseColor, popColor, swell * 0.6f));
    }
}

} // namespace MainGame::Feedback
