#pragma once
// Button: a pressable overlay rectangle with a label. OnClick is raised when the primary pointer is
// pressed and released on the button (the release ends the press; the pointer does not reach the world).

#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

#include <string>

namespace Engine {

class Button : public Widget {
    ENGINE_COMPONENT(Button)
public:
    Button() { SetRaycastTarget(true); }

    Event<> OnClick;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    const std::string& Label() const { return label; }
    void SetLabel(std::string value) { label = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    Color LabelColor() const { return labelColor; }
    void SetLabelColor(const Color& value) { labelColor = value; }
    /// Pressed by the pointer right now (for drawing).
    bool IsPressed() const { return pressed; }
    void SetPressed(bool value) { pressed = value; }
    /// Raises OnClick when interactable.
    void Click();

private:
    bool interactable = true;
    bool pressed = false;
    std::string label;
    float fontSize = 30.0f;
    Color labelColor = Color::White();
};

} // namespace Engine
