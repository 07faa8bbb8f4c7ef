// The alert's buttons are thumb targets, at least 44 CSS pixels tall, on every screen the game lays out
// for: phones from 320 CSS pixels wide in portrait, and desktop browser windows from 600 pixels tall.

#include "engine/ui/AlertDialog.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    const char* name;
    double cssWidth, cssHeight, pixelRatio;
};

class AlertDialogTest : public Tests::SceneFixture {};

TEST_F(AlertDialogTest, ButtonsAreAtLeast44CssPixelsTallOnEverySupportedScreen) {
    const ScreenCase cases[] = {{"small phone", 320, 568, 2},           {"phone", 390, 844, 3},
                                {"large phone", 430, 932, 3},           {"tablet", 820, 1180, 2},
                                {"short desktop window", 1066, 600, 1}, {"desktop", 1920, 1080, 1}};
    App().RegisterScene("Empty", [](Engine::Scene&) {});
    App().LoadScene("Empty");
    Frames(1);
    Engine::AlertDialog* dialog = Engine::AlertDialog::Show("Exit Game", "Sure?", "Yes", "No");
    ASSERT_NE(dialog, nullptr);
    for (const ScreenCase& c : cases) {
        // The game's canvas is the whole screen.
        Engine::Screen::SetSize(static_cast<int>(std::lround(c.cssWidth * c.pixelRatio)),
                                static_cast<int>(std::lround(c.cssHeight * c.pixelRatio)));
        for (int i = 0; i < 2; ++i) {
            const double cssTall = 2.0 * dialog->GetButton(i)->ScreenHalfSize().y / c.pixelRatio;
            EXPECT_GE(cssTall, 44.0) << c.name << ", button " << i;
        }
    }
    Engine::Screen::SetSize(540, 960);
    dialog->Press(1);
}

} // namespace
