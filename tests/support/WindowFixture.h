#pragma once
// A small scene played in a real window for a few frames, then read back from its screenshot. The
// application is the deterministic fixture's; the window runs it at fixed steps.

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/PngFile.h"
#include "engine/window/RunWindowed.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace Tests {

/// Calls `onFrame` with the frame number (from 1) in every Update.
class FrameScript : public Engine::Component {
    ENGINE_COMPONENT(FrameScript)
public:
    std::function<void(int)> onFrame;
    void Update() override {
        if (onFrame)
            onFrame(++frame);
    }

private:
    int frame = 0;
};

struct Colour {
    int r, g, b;
};

inline bool Near(const Engine::RgbaImage::Pixel& p, Colour c, int tolerance = 40) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}
/// The channel clearly leads the other two: a lit or shaded surface of that hue (a highlight whitens it but
/// keeps the hue ahead).
inline bool Dominant(int channel, int other1, int other2) {
    return channel > 90 && channel - other1 >= 50 && channel - other2 >= 50;
}
inline bool Reddish(const Engine::RgbaImage::Pixel& p) {
    return Dominant(p.r, p.g, p.b);
}
inline bool Greenish(const Engine::RgbaImage::Pixel& p) {
    return Dominant(p.g, p.r, p.b);
}
inline bool Blueish(const Engine::RgbaImage::Pixel& p) {
    return Dominant(p.b, p.r, p.g);
}

class WindowFixture : public SceneFixture {
protected:
    WindowFixture() { Restart(); }

    static constexpr int width = 270, height = 480;
    static constexpr Engine::Color background = Engine::Color::FromHex(0x18263a);
    static constexpr Engine::Color boardColor = Engine::Color::FromHex(0xd8ccb0);

    std::unique_ptr<Engine::Application>& app = application;
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ShotName();
    Engine::RgbaImage image;
    Engine::WindowResult result;

    static std::string ShotName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return "slingmerge-" + name + "-" + std::to_string(::getpid()) + ".png";
    }

    ~WindowFixture() override {
        if (std::getenv("SLINGMERGE_KEEP_SHOTS"))
            return; // left in the temporary directory to look at
        std::error_code ignored;
        std::filesystem::remove(shot, ignored);
    }

    /// A camera 10 above the board looking straight down (screen up = +z), tagged as the main camera.
    static Engine::Camera& AddCamera(Engine::Scene& scene, bool orthographic = false) {
        auto& object = scene.CreateGameObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.SetBackgroundColor(background);
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(5.5f);
        return camera;
    }
    static Engine::GameObject& AddBoard(Engine::Scene& scene) {
        auto& board = scene.CreateGameObject("Board");
        board.GetTransform().SetPosition({0.0f, -0.1f, 0.0f});
        board.GetTransform().SetLocalScale({6.0f, 0.2f, 9.0f});
        board.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cube(), Engine::Material{boardColor, 0.05f});
        return board;
    }
    static Engine::GameObject& AddBall(Engine::Scene& scene, const Engine::Vector3& at, Engine::Color color,
                                       int layer = 0, float diameter = 1.6f) {
        auto& ball = scene.CreateGameObject("Ball");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition(at);
        ball.GetTransform().SetLocalScale(Engine::Vector3(diameter));
        ball.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(), Engine::Material{color, 0.5f, 40.0f});
        return ball;
    }

    /// Plays the scene for `frames` frames in a window and reads the screenshot; false (test skipped) when
    /// no window can be opened here.
    bool Play(const Engine::SceneBuilder& build, int frames = 3) {
        // Each play is a scene of its own, so a test can compare two.
        const std::string name = "Test" + std::to_string(app->SceneCount());
        app->RegisterScene(name, build);
        app->LoadScene(name);
        return RunLoaded(frames, /*msaaSamples*/ 4); // even on the software renderer of a virtual display
    }

    /// Runs the loaded scene for `frames` fixed-step, silent frames in a window, then reads the screenshot
    /// into `image` when `withScreenshot` (msaaSamples -1: the window's own choice), in a window of the
    /// fixture's size unless told otherwise; false (test skipped) when no window can be opened here.
    bool RunLoaded(int frames, int msaaSamples = -1, bool withScreenshot = true, int windowWidth = width,
                   int windowHeight = height) {
        Engine::WindowOptions options;
        options.width = windowWidth;
        options.height = windowHeight;
        options.frames = frames;
        options.fixedStep = true;
        options.audio = false;
        options.vsync = false;
        options.msaaSamples = msaaSamples;
        if (withScreenshot)
            options.screenshot = shot;
        result = Engine::RunWindowed(*app, options);
        if (result.status == Engine::WindowStatus::NoDisplay)
            return false;
        EXPECT_TRUE(result.Ok()) << result.message;
        if (!withScreenshot)
            return true;
        auto read = Engine::PngFile::Read(shot);
        // A picture that does not read back fails the test (and ends it, so nothing reads an empty image).
        EXPECT_TRUE(read.has_value()) << "the screenshot reads back";
        if (read)
            image = std::move(*read);
        return read.has_value();
    }

    /// The screenshot pixel where the main camera sees a world point.
    Engine::RgbaImage::Pixel PixelAt(const Engine::Vector3& world) const {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return PixelAtScreen({s.x, s.y});
    }
    Engine::RgbaImage::Pixel PixelAtScreen(const Engine::Vector2& screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
        return image.At(x, y);
    }
    /// The share of pixels within `radius` pixels of where a world point shows that satisfy `test`.
    template <class Test> float Share(const Engine::Vector3& world, Test test, int radius = 6) const {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        int hits = 0, total = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx, ++total)
                hits +=
                    test(PixelAtScreen({s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)})) ? 1 : 0;
        return static_cast<float>(hits) / static_cast<float>(total);
    }
    static Colour ToColour(Engine::Color c) {
        return {static_cast<int>(c.r * 255.0f), static_cast<int>(c.g * 255.0f),
                static_cast<int>(c.b * 255.0f)};
    }
};

#define SKIP_WITHOUT_WINDOW(call)                                                                            \
    if (!(call))                                                                                             \
    GTEST_SKIP() << "no window can be opened here: " << result.message

} // namespace Tests

/// The fixture's former namespace, for tests written against it.
namespace WindowTests {
using namespace Tests;
} // namespace WindowTests
