/*
 * Holds the GLSL text of five vertex and fragment pairs and puts the right header in front of a
 * body for the current context. Each vertex stage places its geometry with uViewProjection, except
 * the screen's, which makes its own clip coordinates. The mesh and particle fragments call Shade,
 * so they must go through ShaderSource with `lit` set, and their programs need uEye; the badge's
 * vertex stage declares its own uEye. Ground, badge and vignette colours leave premultiplied by
 * alpha, so they need a blend that adds the source unscaled.
 */
#include "engine/render/gl/GlShaderSources.h"

#include "engine/render/gl/GlApi.h"

namespace Engine::GlShaderSources {

namespace {

// A key light from above the shooter's left shoulder, a weak fill, a sky/ground ambient, a highlight and a
// rim; `glow` lights the rim from within (a warning on a ball).
constexpr const char* shading = R"(
uniform vec3 uEye;
const vec3 keyDirection = normalize(vec3(-0.35, 1.0, -0.55));
const vec3 fillDirection = normalize(vec3(0.6, 0.35, 0.4));
const vec3 sky = vec3(0.62, 0.68, 0.80);
const vec3 ground = vec3(0.30, 0.27, 0.25);
vec4 Shade(vec4 base, vec3 world, vec3 normal, float specular, float shininess, vec3 glow) {
    vec3 n = normalize(normal);
    vec3 v = normalize(uEye - world);
    // Two-sided: flat pieces (quads, discs) light the same from either face.
    if (dot(n, v) < 0.0)
        n = -n;
    float facing = max(dot(n, v), 0.0);
    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5) * 0.45;
    float key = max(dot(n, keyDirection), 0.0) * 0.75;
    float fill = max(dot(n, fillDirection), 0.0) * 0.18;
    vec3 h = normalize(keyDirection + v);
    float highlight = specular * pow(max(dot(n, h), 0.0), max(shininess, 1.0)) * step(0.0, dot(n, keyDirection));
    float rim = pow(1.0 - facing, 3.0) * 0.12;
    vec3 lit = base.rgb * (ambient + key + fill + rim) + vec3(highlight);
    lit += glow * pow(1.0 - facing, 2.5) * 1.4;
    return vec4(min(lit, vec3(1.0)), base.a);
}
)";

} // namespace

// The bodies carry no version line because GLSL wants it ahead of all other code, and it depends
// on the context. With `lit` the shared text also declares uEye, so such a body must not declare
// it again. The context must exist before this is called, since the header is chosen by the kind
// of GL in use.
std::string ShaderSource(const char* body, bool lit) {
    // OpenGL ES gives fragment shaders no default precision for floats, so a body with a plain
    // `float` or `vec3` would not compile there without these lines.
    const std::string header = GlIsDesktop()
                                   ? "#version 330 core\n"
                                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Shade comes before the body because GLSL needs a function declared before its first call.
    return header + (lit ? shading : "") + body;
}

// An attribute holds at most four floats, so each matrix arrives as columns: four for the model,
// three for the normal matrix, whose w parts are ignored. The normal matrix is separate because a
// model matrix with uneven scale would tilt normals off the surface. The normal is left at
// whatever length it has; Shade normalizes it per pixel, which interpolation would call for
// anyway.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aNormal0;
layout(location = 7) in vec4 aNormal1;
layout(location = 8) in vec4 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aMaterial; // specular, shininess, unlit
layout(location = 11) in vec4 aGlow;     // colour times strength
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vMaterial;
out vec3 vGlow;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    vColor = aColor;
    vMaterial = aMaterial;
    vGlow = aGlow.rgb;
    gl_Position = uViewProjection * world;
}
)";

const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vMaterial;
in vec3 vGlow;
out vec4 fragColor;
void main() {
    fragColor = vMaterial.z > 0.5 ? vColor : Shade(vColor, vWorld, vNormal, vMaterial.x, vMaterial.y, vGlow);
}
)";

// The mesh is scaled by w and moved to the centre, never rotated: with centre (2, 1, 0) and size
// 0.1, the vertex (0, 1, 0) lands at (2, 1.1, 0). An even scale and a move leave directions alone,
// so the normal needs no matrix.
const char* const ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aCentreSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + aPosition * aCentreSize.w;
    vWorld = world;
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// All particles share one material, specular 0.25 and shininess 24 without glow, so their
// instances carry only place, size and colour.
const char* const ParticleFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = Shade(vColor, vWorld, vNormal, 0.25, 24.0, vec3(0.0)); }
)";

// A patch lies flat on the ground at its centre; its colour is premultiplied. Kind 0 is a shadow, darkest in
// the middle; kind 1 a glow, brightest in a ring just outside the object.
const char* const GroundVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
out float vKind;
void main() {
    vLocal = aCorner;
    vColor = aColor;
    vKind = aKind;
    vec3 world = aCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCentreRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The distance r from the centre shapes the alpha, and both kinds reach 0 at r = 1, so the patch
// looks round although its geometry has corners. A shadow is full up to 0.3 and half at 0.65. A
// glow is 0 up to 0.2 and about 0.98 at 0.5, then fades. The factor scales all four channels,
// which keeps the colour premultiplied.
const char* const GroundFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in float vKind;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a;
    if (vKind < 0.5) {
        a = 1.0 - smoothstep(0.3, 1.0, r);
    } else {
        a = (1.0 - smoothstep(0.45, 1.0, r)) * smoothstep(0.2, 0.5, r);
    }
    if (a <= 0.002)
        discard;
    fragColor = vColor * a;
}
)";

// The sign is drawn from distances to its shapes, so its edges stay sharp and smooth at every size. Every
// shape gets an outline in the opposite brightness of its fill, so white pips read on a yellow ball and dark
// ones on a blue ball alike.
const char* const BadgeVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aSign; // symbol, pips total, pips filled, number
layout(location = 3) in vec4 aSymbolColor;
layout(location = 4) in vec4 aMarkColor;
layout(location = 5) in vec4 aRing; // ring radius, pip radius, symbol size, symbol y (Badge::Layout)
layout(location = 6) in vec4 aNumber; // number height, number y
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uCameraUp;
out vec2 vLocal;
flat out ivec4 vSign;
out vec4 vSymbolColor;
out vec4 vMarkColor;
flat out vec4 vRing;
flat out vec2 vNumber;
void main() {
    vLocal = aCorner;
    vSign = ivec4(floor(aSign + 0.5));
    vSymbolColor = aSymbolColor;
    vMarkColor = aMarkColor;
    vRing = aRing;
    vNumber = aNumber.xy;
    // Facing the eye from the object's centre, upright on the screen: it stays in front of a round object
    // wherever on the screen the object is.
    vec3 forward = normalize(uEye - aCentreSize.xyz);
    vec3 up = normalize(uCameraUp - forward * dot(uCameraUp, forward));
    vec3 right = cross(forward, up);
    vec3 world = aCentreSize.xyz + (right * aCorner.x + up * aCorner.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shape functions return a signed distance, negative inside; Cover turns it into alpha across
// about a pixel, 0.5 on the edge. Layers go ring, symbol, number, each over the last. No pips,
// symbol 0 or a negative number leaves its layer out. With 4 pips, a point straight right has
// angle 1.571, one spacing, so it tests pip 1; an angle just short of a full turn rounds to 4 and
// wraps to pip 0. Number works from the units leftwards: for 42, the 2 sits half an advance right
// and the 4 half left. Above 999 only the last three digits show.
const char* const BadgeFragment = R"(
in vec2 vLocal;
flat in ivec4 vSign;
in vec4 vSymbolColor;
in vec4 vMarkColor;
flat in vec4 vRing;
flat in vec2 vNumber;
out vec4 fragColor;

float Box(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.y += r * 0.25;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0)
        p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-0.809016994375, -0.587785252292);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Plus(vec2 p, vec2 b) {
    p = abs(p);
    p = (p.y > p.x) ? p.yx : p.xy;
    vec2 q = p - b;
    float k = max(q.y, q.x);
    vec2 w = (k > 0.0) ? q : vec2(b.y - p.x, -k);
    return sign(k) * length(max(w, 0.0));
}
const float diagonal = 0.70710678;
float Symbol(int symbol, vec2 p, float r) {
    if (symbol == 1) return length(p) - r * 0.8;
    if (symbol == 2) return Triangle(p, r * 0.95);
    if (symbol == 3) return Box(p, vec2(r * 0.72));
    if (symbol == 4) return Box(mat2(diagonal, diagonal, -diagonal, diagonal) * p, vec2(r * 0.66));
    if (symbol == 5) return Star(p, r, 0.45);
    if (symbol == 6) return Plus(mat2(diagonal, diagonal, -diagonal, diagonal) * p, vec2(r, r * 0.3));
    if (symbol == 7) return abs(length(p) - r * 0.68) - r * 0.2;
    return 1e3;
}
// Seven segments per digit: a (top), b, c (right, top to bottom), d (bottom), e, f (left, bottom to top), g.
const int digitSegments[10] = int[10](0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F);
float Digit(vec2 p, int digit, float w, float h, float t) {
    int mask = digitSegments[digit];
    float d = 1e3;
    if ((mask & 1) != 0) d = min(d, Box(p - vec2(0.0, h), vec2(w, t)));
    if ((mask & 2) != 0) d = min(d, Box(p - vec2(w, h * 0.5), vec2(t, h * 0.5)));
    if ((mask & 4) != 0) d = min(d, Box(p - vec2(w, -h * 0.5), vec2(t, h * 0.5)));
    if ((mask & 8) != 0) d = min(d, Box(p - vec2(0.0, -h), vec2(w, t)));
    if ((mask & 16) != 0) d = min(d, Box(p - vec2(-w, -h * 0.5), vec2(t, h * 0.5)));
    if ((mask & 32) != 0) d = min(d, Box(p - vec2(-w, h * 0.5), vec2(t, h * 0.5)));
    if ((mask & 64) != 0) d = min(d, Box(p, vec2(w, t)));
    return d - t * 0.35;
}
float Number(vec2 p, int number, float height) {
    int digits = number >= 100 ? 3 : (number >= 10 ? 2 : 1);
    float h = height * 0.5, w = height * 0.28, t = height * 0.1, advance = height * 0.8;
    float d = 1e3;
    int rest = number;
    for (int i = 0; i < 3; ++i) {
        if (i >= digits)
            break;
        float x = (float(digits - 1) * 0.5 - float(i)) * advance;
        d = min(d, Digit(p - vec2(x, 0.0), rest - (rest / 10) * 10, w, h, t));
        rest /= 10;
    }
    return d;
}
vec4 Over(vec4 below, vec3 colour, float alpha) {
    return vec4(colour * alpha, alpha) + below * (1.0 - alpha);
}
float Cover(float d, float aa) {
    return clamp(0.5 - d / aa, 0.0, 1.0);
}
vec3 Contrast(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114)) > 0.55 ? vec3(0.08) : vec3(1.0);
}
vec4 Shape(vec4 below, float d, vec3 fill, float outline, float aa) {
    below = Over(below, Contrast(fill), Cover(d - outline, aa) * 0.85);
    return Over(below, fill, Cover(d, aa));
}
void main() {
    vec2 p = vLocal;
    float aa = max(fwidth(length(p)) * 1.2, 1e-4);
    vec4 colour = vec4(0.0);
    int symbol = vSign.x, pips = min(vSign.y, 12), filled = vSign.z, number = vSign.w;
    float outline = 0.07;
    if (pips > 0) {
        float ringRadius = vRing.x, pip = vRing.y;
        // Pips go from the top, clockwise on the screen; only the one nearest this point can cover it.
        float spacing = 6.2831853 / float(pips);
        int i = int(floor(mod(atan(p.x, p.y), 6.2831853) / spacing + 0.5));
        if (i >= pips)
            i = 0;
        float angle = 1.5707963 - spacing * float(i);
        float d = length(p - ringRadius * vec2(cos(angle), sin(angle))) - pip;
        // Filled pips stand out in the mark's colour; the ones still to come are dim hollows.
        if (i < filled)
            colour = Shape(colour, d, vMarkColor.rgb, outline * 0.8, aa);
        else
            colour = Over(colour, Contrast(vMarkColor.rgb), Cover(d, aa) * 0.45);
    }
    if (symbol > 0)
        colour = Shape(colour, Symbol(symbol, p - vec2(0.0, vRing.w), vRing.z), vSymbolColor.rgb, outline, aa);
    if (number >= 0)
        colour = Shape(colour, Number(p - vec2(0.0, vNumber.y), number, vNumber.x), vMarkColor.rgb, outline, aa);
    if (colour.a <= 0.002)
        discard;
    fragColor = colour;
}
)";

const char* const ScreenVertex = R"(
out vec2 vScreen;
void main() {
    vScreen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(vScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0: the background, from uBottom at the bottom of the screen to uTop at the top. Mode 1: the vignette,
// darkening towards the corners (premultiplied black).
const char* const ScreenFragment = R"(
in vec2 vScreen;
uniform int uMode;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uVignette;
out vec4 fragColor;
void main() {
    if (uMode == 0) {
        fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vScreen.y, 0.0, 1.0)), 1.0);
        return;
    }
    vec2 c = (vScreen - 0.5) * 2.0;
    float d = length(c) * 0.70710678;
    fragColor = vec4(0.0, 0.0, 0.0, uVignette * smoothstep(0.35, 1.05, d));
}
)";

} // namespace Engine::GlShaderSources
