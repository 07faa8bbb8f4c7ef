// The C library's single-precision transcendental functions, as Engine::Math works them out, for Bullet.
//
// Bullet turns bodies with sinf, cosf and sincosf (a body's rotation over a step), and asks acosf, asinf and
// powf about joints and damping. The desktop's Bullet is Debian's shared library, which calls the desktop C
// library; the browser's is built from Debian's source against emscripten's. The two C libraries round
// differently now and then, and a ball that turns by another last bit ends a replay's agreement. Defining the
// functions here, in the executable, makes every caller use these: the dynamic linker binds the shared
// library's calls to the executable's definitions first, and the WebAssembly link takes them before the C
// library's archive. This file includes no C library header, whose declarations would differ in their
// exception specifications between the two libraries.

#include "engine/core/PortableMath.h"

namespace Engine {
/// Called by the physics world, so that every program with physics links this file.
void UsePortableLibm() {}
} // namespace Engine

extern "C" {

float sinf(float x) {
    return Engine::Math::Sin(x);
}
float cosf(float x) {
    return Engine::Math::Cos(x);
}
void sincosf(float x, float* sine, float* cosine) {
    *sine = Engine::Math::Sin(x);
    *cosine = Engine::Math::Cos(x);
}
float tanf(float x) {
    return Engine::Math::Tan(x);
}
float asinf(float x) {
    return Engine::Math::Asin(x);
}
float acosf(float x) {
    return Engine::Math::Acos(x);
}
float atanf(float x) {
    return static_cast<float>(Engine::Math::Atan(static_cast<double>(x)));
}
float atan2f(float y, float x) {
    return Engine::Math::Atan2(y, x);
}
float expf(float x) {
    return Engine::Math::Exp(x);
}
float logf(float x) {
    return static_cast<float>(Engine::Math::Log(static_cast<double>(x)));
}
float powf(float x, float y) {
    return Engine::Math::Pow(x, y);
}

} // extern "C"
