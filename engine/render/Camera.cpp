/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between the world and the screen with them. Enabled cameras register themselves in one
 * shared list, which the lookups by tag and by depth read. Nothing is cached: each call works from
 * the current transform and screen size, so a resize needs no update step.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
// Holds plain pointers and owns no camera: one destroyed without OnDisable() would leave a
// dangling entry.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    Registry().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Registry(), this);
}

Camera* Camera::Main() {
    for (Camera* camera : Registry())
        if (camera->GetGameObject().CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> result = Registry();
    // Sorts a copy, so the registry keeps its enabling order, which also decides between cameras
    // of equal depth.
    std::stable_sort(result.begin(), result.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return result;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

namespace {
// How much taller the view must be than set for its width to reach `kept` on a screen of `aspect`.
float Heighten(float kept, float aspect) {
    // With kept 0.6 and aspect 0.5 the factor is 1.2: the width becomes 1.2 * 0.5 = 0.6 of the set
    // height. A kept aspect of 0 turns this off.
    return kept > 0.0f && aspect > 0.0f && aspect < kept ? kept / aspect : 1.0f;
}
} // namespace

float Camera::ShownFieldOfView() const {
    const float grow = Heighten(keptAspect, Aspect());
    if (grow == 1.0f)
        return fieldOfView;
    // The view's height grows with the tangent of the half angle, not with the angle: 60 degrees
    // grown by 1.2 gives about 69.4, not 72.
    const float half = static_cast<float>(
        Math::Atan(static_cast<double>(Math::Tan(fieldOfView * 0.5f * Math::Deg2Rad) * grow)));
    return std::min(179.0f, 2.0f * half * Math::Rad2Deg);
}

float Camera::ShownOrthographicSize() const {
    return orthographicSize * Heighten(keptAspect, Aspect());
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera looks along its +z axis, with +y up (the game's convention).
    const Transform& t = GetTransform();
    const Vector3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = ShownOrthographicSize(), w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    // glm::perspectiveLH_NO with the portable tangent: the projection maps taps to the board, so it must
    // be the same on every machine.
    const float tanHalf = Math::Tan(ShownFieldOfView() * Math::Deg2Rad / 2.0f);
    glm::mat4 projection(0.0f);
    projection[0][0] = 1.0f / (Aspect() * tanHalf);
    projection[1][1] = 1.0f / tanHalf;
    // These two terms send the near plane to -1 and the far plane to 1 after the division by w,
    // which is the view depth. The planes must differ.
    projection[2][2] = (farClip + nearClip) / (farClip - nearClip);
    projection[2][3] = 1.0f;
    projection[3][2] = -(2.0f * farClip * nearClip) / (farClip - nearClip);
    return projection;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for a point level with the eye; dividing by 1 keeps the result
    // finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndcY * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(Vector2(screen.x, screen.y));
    const Vector3 forward = GetTransform().Forward();
    const float along = glm::dot(ray.direction, forward);
    return ray.origin + ray.direction * (along != 0.0f ? screen.z / along : 0.0f);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float ndcX = screen.x / static_cast<float>(std::max(1, Screen::Width())) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(std::max(1, Screen::Height())) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    // Undoing a perspective projection leaves w different from 1, so both points need this
    // division before they are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    // The ray starts on the near plane, not at the eye, which also gives an orthographic camera
    // its parallel rays.
    ray.origin = Vector3(nearPoint);
    ray.direction = glm::normalize(Vector3(farPoint) - Vector3(nearPoint));
    return ray;
}

} // namespace Engine
