#pragma once
// TextPop: makes the text on its object pop (swell and settle back) when Pop() is called, as a counter does
// when it receives something. The font size authored at Awake is the one it settles to. With reduced motion
// on, the text flashes PopColor instead of swelling.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace MainGame::Feedback {

class TextPop : public Engine::Component {
    ENGINE_COMPONENT(TextPop)
public:
    float popTime = 0.3f;
    /// How much bigger the text is at the height of the pop (0.4: 40 %).
    float amount = 0.45f;
    Engine::Color popColor = Engine::Color::FromHex(0x7cf29a);

    /// Starts a pop (again from its height when one is running).
    void Pop();
    bool Popping() const { return age >= 0.0f; }

    void Awake() override;
    void Update() override;

private:
    Engine::Text* text = nullptr;
    float baseSize = 0.0f;
    Engine::Color baseColor;
    float age = -1.0f;
    bool still = false;
};

} // namespace MainGame::Feedback
