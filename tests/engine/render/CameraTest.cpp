// A camera that keeps a 9:16 view's width: on a phone taller than 9:16 the board's sides stay at the screen's
// edges and more shows above and below; on a wider screen (a tablet, a desktop window) the height stays and
// more shows at the sides; on a 9:16 screen nothing changes at all.

#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Vector2;
using Engine::Vector3;

class CameraTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        App().RegisterScene("View", [this](Engine::Scene& scene) {
            // Above and behind the board, looking down the field, as the game's own camera does.
            auto& object = scene.CreateGameObject("Main Camera");
            object.GetTransform().SetPosition({0.0f, 11.0f, -7.5f});
            object.GetTransform().SetRotation(Engine::Math::Euler(62.0f, 0.0f, 0.0f));
            camera = &object.AddComponent<Engine::Camera>();
            camera->SetFieldOfView(60.0f);
            camera->SetOrthographicSize(6.0f);
        });
        App().LoadScene("View");
        Frames(1);
    }

    /// Where a screen point's ray meets the board's plane (y = 0).
    Vector3 OnBoard(const Vector2& screen) const {
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    /// The board points at the middle of each edge of a 9:16 screen (left, right, top, bottom).
    std::array<Vector3, 4> ReferenceEdges() {
        Engine::Screen::SetSize(540, 960);
        return {OnBoard({0.0f, 480.0f}), OnBoard({540.0f, 480.0f}), OnBoard({270.0f, 960.0f}),
                OnBoard({270.0f, 0.0f})};
    }

    Engine::Camera* camera = nullptr;
};

struct ScreenCase {
    const char* name;
    int width, height;
    bool orthographic;
};

TEST_F(CameraTest, KeepsTheWidthOfA9By16ViewOnTallerScreensAndItsHeightOnWiderOnes) {
    const ScreenCase cases[] = {
        {"tall phone", 780, 1688, false}, {"small phone", 640, 1136, false},
        {"tablet", 1536, 2048, false},    {"tablet on its side", 2048, 1536, false},
        {"desktop", 1920, 1080, false},   {"tall phone", 780, 1688, true},
        {"tablet", 1536, 2048, true},
    };
    camera->SetKeptAspect(9.0f / 16.0f);
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.orthographic ? ", orthographic" : ", perspective"));
        camera->SetOrthographic(c.orthographic);
        const auto [left, right, top, bottom] = ReferenceEdges();
        Engine::Screen::SetSize(c.width, c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const Vector3 shownLeft = camera->WorldToScreenPoint(left),
                      shownRight = camera->WorldToScreenPoint(right);
        const Vector3 shownTop = camera->WorldToScreenPoint(top),
                      shownBottom = camera->WorldToScreenPoint(bottom);
        if (w / h < 9.0f / 16.0f) {
            EXPECT_NEAR(shownLeft.x, 0.0f, 1.0f) << "the view's left edge stays at the screen's";
            EXPECT_NEAR(shownRight.x, w, 1.0f) << "and its right edge at the screen's";
            EXPECT_LT(shownTop.y, h - 10.0f) << "more shows above";
            EXPECT_GT(shownBottom.y, 10.0f) << "and below";
        } else {
            EXPECT_NEAR(shownTop.y, h, 1.0f) << "the view's top stays at the screen's";
            EXPECT_NEAR(shownBottom.y, 0.0f, 1.0f) << "and its bottom";
            EXPECT_GE(shownLeft.x, -0.5f) << "the sides stay in sight";
            EXPECT_LE(shownRight.x, w + 0.5f);
        }
    }
}

TEST_F(CameraTest, ChangesNothingOnA9By16ScreenOrWhenNoAspectIsKept) {
    Engine::Screen::SetSize(540, 960);
    const glm::mat4 free = camera->ProjectionMatrix();
    camera->SetKeptAspect(9.0f / 16.0f);
    EXPECT_EQ(camera->ProjectionMatrix(), free) << "the desktop window's 9:16 view";
    EXPECT_EQ(camera->ShownFieldOfView(), 60.0f);

    camera->SetKeptAspect(0.0f);
    Engine::Screen::SetSize(780, 1688);
    EXPECT_EQ(camera->ShownFieldOfView(), 60.0f) << "a camera keeping no aspect crops the sides as before";
    EXPECT_EQ(camera->ShownOrthographicSize(), 6.0f);
}

} // namespace
