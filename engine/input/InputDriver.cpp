/*
 * Projects a world point through the main camera and drops the depth, so that scripted input lands
 * on the pixel where the point appears.
 */
#include "engine/input/InputDriver.h"

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"

namespace Engine {

Vector2 InputDriver::ToScreen(const Vector3& world) {
    if (Camera* camera = Camera::Main()) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
}

} // namespace Engine
