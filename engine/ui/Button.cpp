/*
 * Raises the click event only for a button that is interactable, enabled and active.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Click() {
    if (interactable && IsActiveAndEnabled())
        OnClick.Raise();
}

} // namespace Engine
