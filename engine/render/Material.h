#pragma once
// Material: how a renderer shades its mesh. Plain data, copied with the renderer.

#include "engine/core/Color.h"

namespace Engine {

struct Material {
    Color color = Color::White();
    float specular = 0.3f;   ///< strength of the highlight, 0 for matte
    float shininess = 32.0f; ///< highlight sharpness
    bool unlit = false;      ///< drawn flat in its colour (arrows, lines, markers)
    bool transparent = false;
};

} // namespace Engine
