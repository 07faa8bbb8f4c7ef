// slingmerge_icons: draws the web app's icons with the game's own renderer: the five ball colours in a
// ring around a sixth on the board's felt, lit as in the game. Writes icon-192.png, icon-512.png and
// icon-maskable-512.png (the same picture inside the middle 80 %, which launchers may cut to any shape)
// into the folder given. Needs a display (scripts/web-icons gives it a virtual one).

#include "content/look/Palette.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/PngFile.h"
#include "engine/window/RunWindowed.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>

namespace {

using Engine::Color;

void AddBall(Engine::Scene& scene, const Engine::Vector3& at, float diameter, Color color) {
    auto& ball = scene.CreateGameObject("Ball");
    ball.GetTransform().SetPosition(at);
    ball.GetTransform().SetLocalScale(Engine::Vector3(diameter));
    ball.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(), Engine::Material{color, 0.55f, 40.0f});
}

/// The icon's scene; `margin` widens the view so the picture keeps inside a maskable icon's safe zone.
void BuildIcon(Engine::Scene& scene, float margin) {
    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 10.0f, -3.2f});
    cameraObject.GetTransform().SetEulerAngles({72.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(Content::Palette::Felt);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2.6f * margin);

    namespace Palette = Content::Palette;
    const Color ring[] = {Palette::Red, Palette::Purple, Palette::Yellow, Palette::Green, Palette::Blue};
    for (int i = 0; i < 5; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 5.0f;
        AddBall(scene, {1.55f * std::sin(angle), 0.5f, 1.55f * std::cos(angle)}, 1.25f, ring[i]);
    }
    AddBall(scene, {0.0f, 0.7f, 0.0f}, 1.6f, Color::FromHex(0xF5F5F5));
}

bool Draw(const std::filesystem::path& file, int size, float margin) {
    Engine::Application app;
    app.RegisterScene("Icon", [margin](Engine::Scene& scene) { BuildIcon(scene, margin); });
    app.LoadScene("Icon");
    Engine::WindowOptions options;
    options.title = "slingmerge icon";
    options.width = options.height = size;
    options.resizable = false;
    options.msaaSamples = 8;
    options.audio = false;
    options.frames = 3;
    options.fixedStep = true;
    options.screenshot = file;
    const Engine::WindowResult result = Engine::RunWindowed(app, options);
    if (!result.Ok())
        std::cerr << "slingmerge_icons: " << file.string() << ": " << result.message << "\n";
    return result.Ok();
}

/// Draws at `factor` times `size` (windows have a minimum size larger than small icons) and averages each
/// factor-by-factor block down to one pixel.
bool DrawReduced(const std::filesystem::path& file, int size, int factor, float margin) {
    std::filesystem::path large = file;
    large += ".large.png";
    if (!Draw(large, size * factor, margin))
        return false;
    const auto image = Engine::PngFile::Read(large);
    std::filesystem::remove(large);
    if (!image || image->width != size * factor || image->height != size * factor)
        return false;
    Engine::RgbaImage small;
    small.width = small.height = size;
    small.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int k = 0; k < 4; ++k) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const auto p = image->At(x * factor + dx, y * factor + dy);
                        sum += k == 0 ? p.r : k == 1 ? p.g : k == 2 ? p.b : p.a;
                    }
                small.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                              static_cast<std::size_t>(x)) *
                                 4 +
                             static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return Engine::PngFile::Write(file, small);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: slingmerge_icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool ok = DrawReduced(folder / "icon-192.png", 192, 3, 1.0f) &&
                    Draw(folder / "icon-512.png", 512, 1.0f) &&
                    Draw(folder / "icon-maskable-512.png", 512, 1.3f);
    return ok ? 0 : 1;
}
