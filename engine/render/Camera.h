#pragma once
// Camera: a view of the scene, perspective or orthographic, that draws the layers in its culling mask.
// Screen coordinates are pixels with (0, 0) at the bottom left of the window, y up.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/mat4x4.hpp>
#include <vector>

namespace Engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float halfHeight) { orthographicSize = halfHeight; }
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float verticalDegrees) { fieldOfView = verticalDegrees; }
    /// The narrowest picture the camera shows, as width over height (0, the default: none). On a screen
    /// narrower than this the view grows taller rather than losing its sides, so a 9:16 view keeps its whole
    /// width on a taller phone; on a wider screen the view is as set and shows more at the sides.
    float KeptAspect() const { return keptAspect; }
    void SetKeptAspect(float widthOverHeight) { keptAspect = widthOverHeight; }
    /// The vertical field of view (degrees) and orthographic half height drawn on the current screen, after
    /// KeptAspect.
    float ShownFieldOfView() const;
    float ShownOrthographicSize() const;
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        nearClip = nearPlane;
        farClip = farPlane;
    }
    /// Bit n set = layer n is drawn.
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    /// Whether the camera clears colour before drawing (false: it draws over what is there).
    bool ClearsColor() const { return clearsColor; }
    void SetClearsColor(bool value) { clearsColor = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }
    /// A clearing camera's background runs from the background colour at the top of the screen to this
    /// colour at the bottom; the same colour (the default) gives a plain fill.
    Color BackgroundBottomColor() const {
        return backgroundBottomColor.a < 0.0f ? backgroundColor : backgroundBottomColor;
    }
    void SetBackgroundBottomColor(const Color& value) { backgroundBottomColor = value; }
    /// How much the corners of the camera's picture darken, 0 (none, the default) to 1, giving the scene
    /// depth.
    float Vignette() const { return vignette; }
    void SetVignette(float value) { vignette = value; }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    float Aspect() const;

    /// World point to screen pixels; z is the distance from the camera along its view direction.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Screen point (pixels; z = distance from the camera) back to the world.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Ray from the camera through a screen point.
    Ray ScreenPointToRay(const Vector2& screen) const;

    /// The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();
    /// Enabled cameras on active objects, sorted by depth.
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float keptAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int cullingMask = ~0;
    float depth = 0.0f;
    bool clearsColor = true;
    Color backgroundColor = Color::FromHex(0x1d2b3a);
    Color backgroundBottomColor = Color(0.0f, 0.0f, 0.0f, -1.0f); // alpha < 0: the background colour
    float vignette = 0.0f;
};

} // namespace Engine
