// How the menus look to the player, read from the widgets of the real main scene: the settings panel dims
// what it covers, its toggles look different on and off, and the exit prompt is dark like every other panel.

#include "engine/app/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/Image.h"
#include "framework/SoundManager.h"
#include "framework/menu/MenuLayer.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

float Luminance(const Engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

/// Whether `component` sits on `root` or on one of its descendants.
bool Under(const Engine::Component& component, const Engine::GameObject& root) {
    for (const Engine::Transform* t = &component.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &root)
            return true;
    return false;
}

/// The active images under `root` that cover the whole screen and stop the pointer.
std::vector<const Engine::Image*> Dims(const Engine::GameObject& root) {
    std::vector<const Engine::Image*> dims;
    for (const Engine::Image* image : Engine::Scene::Current()->FindObjectsOfType<Engine::Image>())
        if (Under(*image, root) && image->RaycastTarget() &&
            2.0f * image->ScreenHalfSize().x >= static_cast<float>(Engine::Screen::Width()) &&
            2.0f * image->ScreenHalfSize().y >= static_cast<float>(Engine::Screen::Height()))
            dims.push_back(image);
    return dims;
}

/// The title's settings button, tapped as a player would.
Framework::MenuLayer& OpenSettings(Tests::MainScene& game, Engine::InputDriver& input) {
    auto& menu = *game.Find<Framework::MenuLayer>();
    input.Tap(menu.GetWidgets().settings->ScreenCenter());
    game.RunFrames(1);
    return menu;
}

TEST(MenuLook, TheSettingsPanelDimsTheTitleUnderIt) {
    Tests::MainScene game;
    Engine::InputDriver input(game.app);
    auto& menu = OpenSettings(game, input);
    ASSERT_TRUE(menu.SettingsOpen());
    const Engine::GameObject& panel =
        menu.GetWidgets().soundToggle->GetGameObject().GetTransform().Parent()->GetGameObject();
    const auto dims = Dims(panel);
    ASSERT_EQ(dims.size(), 1u) << "one dim over the whole screen, under the settings";
    EXPECT_GE(dims[0]->GetColor().a, 0.4f);
    EXPECT_LE(Luminance(dims[0]->GetColor()), 0.1f);
}

TEST(MenuLook, EachToggleLooksDifferentOnAndOff) {
    Tests::MainScene game;
    Engine::InputDriver input(game.app);
    const auto& w = OpenSettings(game, input).GetWidgets();
    for (const Engine::Ref<Engine::Button>* toggle :
         {&w.soundToggle, &w.musicToggle, &w.motionToggle, &w.symbolsToggle}) {
        Engine::Button& button = **toggle;
        SCOPED_TRACE(button.GetGameObject().Name());
        const std::string labelBefore = button.Label();
        const Engine::Color colourBefore = button.GetColor();
        input.Tap(button.ScreenCenter());
        game.RunFrames(1);
        EXPECT_NE(button.Label(), labelBefore);
        EXPECT_NE(button.GetColor(), colourBefore)
            << "on and off are told apart by colour, not only by a word";
        const bool onNow = button.Label().ends_with("On");
        // On is the lighter, coloured face; off the darker, grey one.
        EXPECT_EQ(Luminance(button.GetColor()) > Luminance(colourBefore), onNow);
        input.Tap(button.ScreenCenter());
        game.RunFrames(1);
        EXPECT_EQ(button.GetColor(), colourBefore) << "and back";
    }
}

TEST(MenuLook, TheExitPromptIsDarkLikeTheOtherPanels) {
    Tests::MainScene game;
    Engine::InputDriver input(game.app);
    input.PressKey(Engine::Key::Escape);
    game.RunFrames(1);
    Engine::AlertDialog* dialog = Engine::AlertDialog::Open();
    ASSERT_NE(dialog, nullptr);
    int panels = 0;
    for (const Engine::Image* image : Engine::Scene::Current()->FindObjectsOfType<Engine::Image>()) {
        if (image->Shape() != Engine::ImageShape::Panel)
            continue;
        ++panels;
        SCOPED_TRACE(image->GetGameObject().Name());
        EXPECT_LT(Luminance(image->GetColor()), 0.25f) << "a dark panel";
    }
    EXPECT_GE(panels, 2) << "the title's backdrop and the prompt's";
    for (const Engine::Text* text : Engine::Scene::Current()->FindObjectsOfType<Engine::Text>()) {
        if (Under(*text, dialog->GetGameObject())) {
            EXPECT_GT(Luminance(text->GetColor()), 0.6f) << "light text on it: " << text->GetText();
        }
    }
}

} // namespace
