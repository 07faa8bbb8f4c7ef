// slingmerge_icons: draws the web app's icons with the game's own renderer: the five ball colours in a
// ring around a sixth on the board's green, lit as in the game. Writes icon-192.png, icon-512.png and
// icon-maskable-512.png (the same picture inside the middle 80 %, which launchers may cut to any shape)
// into the folder given. Needs a display (scripts/web-icons gives it a virtual one).

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/window/RunWindowed.h"

#include <cmath>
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
    camera.SetBackgroundColor(Color::FromHex(0x2e7d5b));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2.6f * margin);

    const Color ring[] = {Color::FromHex(0xE53935), Color::FromHex(0x8E24AA), Color::FromHex(0xFDD835),
                          Color::FromHex(0x43A047), Color::FromHex(0x1E88E5)};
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: slingmerge_icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool ok = Draw(folder / "icon-192.png", 192, 1.0f) && Draw(folder / "icon-512.png", 512, 1.0f) &&
                    Draw(folder / "icon-maskable-512.png", 512, 1.3f);
    return ok ? 0 : 1;
}
