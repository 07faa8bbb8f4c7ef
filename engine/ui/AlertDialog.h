#pragma once
// AlertDialog: the platform's two-button alert. It is drawn in the game's own overlay (a dark modal panel
// with a light title and message and two buttons), so it looks and behaves the same on every platform, in a
// window or headless (where a test or the autoplay player presses a button through the input driver).
//
// Show() builds the dialog in the current scene and returns it; a caller registers its completion handler on
// OnCompleted right after. When a button is clicked, the dialog raises OnCompleted with the button's index
// (0 for the first, 1 for the second) once, then destroys itself. The panel takes every pointer event while
// it is shown, so nothing under it reacts. While it is up it holds game time still (TimeHold::Dialog): the
// game behind it does not go on while the player reads the question; once answered or gone, the game has the
// time scale it would have without the dialog (still paused if the player had paused it). The dialog belongs
// to the scene and ends with it.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

namespace Engine {

class AlertDialog : public Component {
    ENGINE_COMPONENT(AlertDialog)
public:
    /// Shows an alert, or returns nullptr when none can be shown: no live scene, or another alert is
    /// already open (alerts do not stack).
    static AlertDialog* Show(const std::string& title, const std::string& message,
                             const std::string& firstButton, const std::string& secondButton);
    /// The alert on screen, or nullptr.
    static AlertDialog* Open();

    /// Height of its buttons in reference pixels (Widget), tall enough for a thumb on the smallest phone.
    static constexpr float ButtonHeight = 76.0f;

    /// Raised once with the index of the pressed button, just before the dialog goes away.
    Event<int> OnCompleted;

    const std::string& Title() const { return title; }
    const std::string& Message() const { return message; }
    Button* GetButton(int index) const {
        return index == 0 ? first.Get() : index == 1 ? second.Get() : nullptr;
    }
    /// Presses a button from code, as a click on it would.
    void Press(int index);

    void OnDestroy() override;

private:
    std::string title;
    std::string message;
    Ref<Button> first;
    Ref<Button> second;
    bool completed = false;
};

} // namespace Engine
