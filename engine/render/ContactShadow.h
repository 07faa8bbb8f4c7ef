#pragma once
// ContactShadow: a soft round shadow on the ground under an object, so that a ball or a coin reads as lying
// on the board rather than floating over it.

namespace Engine {

/// A soft round shadow on the ground under an object, darkest when the object touches the ground. Plain data,
/// copied with its renderer; all shadows of a frame are drawn together in one call per camera.
struct ContactShadow {
    bool cast = false;
    /// Height of the ground the shadow lies on, in world units.
    float groundY = 0.0f;
    /// Radius against the object's largest half extent.
    float size = 1.5f;
    /// Darkness where the object sits on the ground, 0 to 1.
    float opacity = 0.6f;
};

} // namespace Engine
