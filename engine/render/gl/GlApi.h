#pragma once
// GlApi: the OpenGL API the renderer and the widget backend are compiled against. The desktop loads OpenGL
// 3.3 core through libepoxy; the browser build speaks WebGL 2 (OpenGL ES 3.0) through emscripten's
// GLES3 headers. The drawing code is the same for both; GlIsDesktop() tells the few places that differ
// (the shaders' version line, the multisample switch that ES does not have).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Multisampling is always on in OpenGL ES; the desktop's switch is only named in code GlIsDesktop() guards.
#define GL_MULTISAMPLE 0x809D
#else
#include <epoxy/gl.h>
#endif

namespace Engine {

/// True for desktop OpenGL, false for OpenGL ES and WebGL. Needs a current context on the desktop.
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace Engine
