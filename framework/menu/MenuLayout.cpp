/*
 * Describes the menu's screens as a table and turns it into objects. Each ScreenEntry holds a
 * screen's name, the MenuScreens member for its root and its widgets in order of creation.
 * BuildMenuLayout walks the table, makes one object per screen and one per widget below it, and
 * AddWidget attaches the component that the entry's kind calls for. Entries name their destination
 * by pointer to member, so the references the menu needs are filled in along the way. Clicks,
 * changing texts and visibility are left to MenuLayer.
 */
#include "framework/menu/MenuLayout.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "framework/menu/MenuPalette.h"

#include <vector>

namespace Framework {

namespace {

using Engine::Button;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::ImageShape;
using Engine::Ref;
using Engine::Text;
using Engine::Vector2;

// These constants must stay above `layout`: objects at namespace scope in one source file are
// initialized in the order they are defined, and the table copies their values.
const Color blue = MenuPalette::Blue;
const Color green = MenuPalette::Green;
const Color grey = MenuPalette::Grey;
const Color gold = MenuPalette::Gold;
const Color panelColor = MenuPalette::Panel;
const Color settingsPanelColor = Color::FromHex(0x24364a);
const Color pauseButtonColor = Color::FromHex(0x2d3e50, 0.85f);
// Black at 45 percent opacity, so the screen underneath stays visible but recedes.
const Color dimColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
const Color coinColor = MenuPalette::Coin;
const Color muted = MenuPalette::Muted;

// Selects the branch in AddWidget. That switch has no default, so a kind added here without a case
// there would produce an object with no component.
enum class Kind {
    Panel, ///< a backdrop that keeps the pointer from reaching the board under it
    Dim,   ///< a plain rectangle over the whole screen, edge to edge, also stopping the pointer
    Coin,  ///< the coin icon beside a balance
    Text,
    Button,
};

// One widget as plain data. The table fills it with designated initializers, which C++ requires in
// the order of declaration, so moving a field here breaks entries that name it. Fields left out
// keep these defaults: centred, white, regular weight.
struct WidgetEntry {
    Kind kind;
    // Names need not be unique: SettingsButton, HomeButton and Heading occur on more than one
    // screen, so reach a widget through its MenuWidgets reference. "Backdrop" must keep its name,
    // because MenuLayer finds the panel to grow by it.
    const char* name;
    const char* text = ""; ///< a text's value or a button's label
    // Read only for texts and buttons; images ignore it.
    float fontSize = 30.0f;
    /// Zero for a text: 480 wide and one and a half lines high; zero for a coin: 36 x 36.
    Vector2 size{0.0f};
    // A fraction of the screen from its lower left: 0.5, 0.5 is the middle and 0.5, 1 the middle
    // of the top edge.
    Vector2 anchor{0.5f, 0.5f};
    // From the anchor to the widget's centre, y upwards, so widgets at the top edge have negative
    // y. On the game-over screen the coin at x 44, 44 wide, ends at 66, and the figure at 134, 120
    // wide, starts at 74: a gap of 8.
    Vector2 offset{0.0f};
    // Has no effect on a coin, which takes coinColor in AddWidget.
    Color color = Color::White();
    bool bold = false;
    bool leftAligned = false;
    // A pointer to member names the slot before any MenuWidgets exists, so one constant table can
    // fill whichever instance is passed in. Null means the widget is not kept, as with headings,
    // whose text never changes.
    Ref<Button> MenuWidgets::*button = nullptr; ///< where a button is kept, if the menu needs it
    Ref<Text> MenuWidgets::*label = nullptr;    ///< where a text is kept, if the menu follows it
};

// The root is a pointer to member too; unlike a widget's slot it is followed without a null check,
// so each screen must name one.
struct ScreenEntry {
    const char* name;
    Ref<GameObject> MenuScreens::*root;
    std::vector<WidgetEntry> widgets;
};

const Vector2 topCentre{0.5f, 1.0f};
const Vector2 topRight{1.0f, 1.0f};
const Vector2 bottomCentre{0.5f, 0.0f};

// clang-format off
// A coin balance where the game shows its own: the icon, then the figure beside it.
using Place = CoinCounterPlace;
const Vector2 coinCorner{Place::AnchorX, Place::AnchorY};
// Shared by the title and the shop frame, so the icon stays in the same spot when one replaces the
// other.
WidgetEntry CoinIcon() {
    return {.kind = Kind::Coin, .name = "Coin", .size = Vector2(Place::IconSize), .anchor = coinCorner,
            .offset = {Place::IconX, Place::IconY}};
}
// Only the slot differs between the two screens. The text starts empty and gets its figure from
// MenuLayer::RefreshTexts.
WidgetEntry CoinBalance(Ref<Text> MenuWidgets::*slot) {
    return {.kind = Kind::Text, .name = "Coins", .fontSize = Place::FigureFontSize,
            .size = {Place::FigureWidth, Place::FigureHeight}, .anchor = coinCorner,
            .offset = {Place::FigureX, Place::FigureY}, .color = gold, .bold = true, .leftAligned = true,
            .label = slot};
}

// Objects are created in this order, so a backdrop or dim comes before the widgets that lie on it,
// and the settings panel comes last. Entries without text, such as the toggles and best scores,
// are filled by MenuLayer::RefreshTexts. When moving things, check the edges: the toggles are 82
// apart and 70 high, leaving gaps of 12, and Done ends at -295, inside the panel's -320.
// MenuLayer's added buttons also count on the positions and panel sizes of the title and game-over
// screens.
const std::vector<ScreenEntry> layout = {
    {"TitleScreen", &MenuScreens::titleScreen, {
        {.kind = Kind::Panel, .name = "Backdrop", .size = {460.0f, 700.0f}, .color = panelColor},
        {.kind = Kind::Text, .name = "Title", .text = "Sling Merge", .fontSize = 64.0f,
         .offset = {0.0f, 250.0f}, .bold = true},
        {.kind = Kind::Text, .name = "Tagline", .text = "Aim. Shoot. <color=#ffd54a>Merge.</color>", .fontSize = 24.0f,
         .offset = {0.0f, 195.0f}, .color = muted},
        {.kind = Kind::Text, .name = "BestScore", .fontSize = 32.0f,
         .offset = {0.0f, 120.0f}, .bold = true, .label = &MenuWidgets::titleBest},
        {.kind = Kind::Text, .name = "GamesPlayed", .fontSize = 22.0f,
         .offset = {0.0f, 78.0f}, .color = muted, .label = &MenuWidgets::gamesPlayed},
        {.kind = Kind::Button, .name = "PlayButton", .text = "PLAY", .fontSize = 40.0f, .size = {280.0f, 96.0f},
         .offset = {0.0f, -20.0f}, .color = green, .button = &MenuWidgets::play},
        {.kind = Kind::Button, .name = "ShopButton", .text = "Shop", .size = {220.0f, 72.0f},
         .offset = {0.0f, -140.0f}, .color = blue, .button = &MenuWidgets::shop},
        {.kind = Kind::Button, .name = "SettingsButton", .text = "Settings", .size = {220.0f, 72.0f},
         .offset = {0.0f, -235.0f}, .color = grey, .button = &MenuWidgets::settings},
        CoinIcon(),
        CoinBalance(&MenuWidgets::titleCoins),
    }},
    {"Hud", &MenuScreens::hud, {
        // No wider than a long score: the corners beside them are the coin counter's and the pause button's.
        {.kind = Kind::Text, .name = "Score", .text = "0", .fontSize = 60.0f, .size = {240.0f, 90.0f},
         .anchor = topCentre, .offset = {0.0f, -60.0f}, .bold = true, .label = &MenuWidgets::score},
        {.kind = Kind::Text, .name = "Best", .fontSize = 22.0f, .size = {240.0f, 33.0f}, .anchor = topCentre,
         .offset = {0.0f, -112.0f}, .color = muted, .label = &MenuWidgets::best},
        {.kind = Kind::Button, .name = "PauseButton", .text = "II", .size = {72.0f, 72.0f}, .anchor = topRight,
         .offset = {-52.0f, -56.0f}, .color = pauseButtonColor, .button = &MenuWidgets::pause},
    }},
    {"GameOverScreen", &MenuScreens::overScreen, {
        {.kind = Kind::Panel, .name = "Backdrop", .size = {440.0f, 560.0f}, .color = panelColor},
        {.kind = Kind::Text, .name = "Heading", .text = "Game Over", .fontSize = 52.0f,
         .offset = {0.0f, 205.0f}, .bold = true},
        // The score and, beside it, the coins the game earned.
        {.kind = Kind::Text, .name = "ScoreLabel", .text = "Score", .fontSize = 24.0f, .size = {200.0f, 36.0f},
         .offset = {-95.0f, 140.0f}, .color = muted},
        {.kind = Kind::Text, .name = "FinalScore", .text = "0", .fontSize = 84.0f, .size = {200.0f, 110.0f},
         .offset = {-95.0f, 80.0f}, .bold = true, .label = &MenuWidgets::finalScore},
        {.kind = Kind::Text, .name = "CoinsLabel", .text = "Coins", .fontSize = 24.0f, .size = {200.0f, 36.0f},
         .offset = {95.0f, 140.0f}, .color = muted},
        {.kind = Kind::Coin, .name = "Coin", .size = {44.0f, 44.0f}, .offset = {44.0f, 80.0f}},
        {.kind = Kind::Text, .name = "FinalCoins", .text = "+0", .fontSize = 56.0f, .size = {120.0f, 84.0f},
         .offset = {134.0f, 80.0f}, .color = gold, .bold = true, .leftAligned = true,
         .label = &MenuWidgets::finalCoins},
        {.kind = Kind::Text, .name = "FinalBest", .fontSize = 26.0f,
         .offset = {0.0f, 15.0f}, .label = &MenuWidgets::finalBest},
        {.kind = Kind::Text, .name = "NewBest", .text = "New best!", .fontSize = 30.0f,
         .offset = {0.0f, -30.0f}, .color = gold, .bold = true, .label = &MenuWidgets::newBest},
        {.kind = Kind::Button, .name = "RestartButton", .text = "Restart", .fontSize = 34.0f, .size = {260.0f, 84.0f},
         .offset = {0.0f, -115.0f}, .color = green, .button = &MenuWidgets::restart},
        {.kind = Kind::Button, .name = "HomeButton", .text = "Home", .size = {200.0f, 66.0f},
         .offset = {0.0f, -210.0f}, .color = grey, .button = &MenuWidgets::home},
    }},
    // Also the panel the game shows when the application loses focus.
    {"PausePanel", &MenuScreens::pausePanel, {
        {.kind = Kind::Dim, .name = "Dim", .color = dimColor},
        {.kind = Kind::Panel, .name = "Backdrop", .size = {400.0f, 420.0f}, .color = panelColor},
        {.kind = Kind::Text, .name = "Heading", .text = "Paused", .fontSize = 50.0f,
         .offset = {0.0f, 140.0f}, .bold = true},
        {.kind = Kind::Button, .name = "ResumeButton", .text = "Resume", .fontSize = 34.0f, .size = {260.0f, 80.0f},
         .offset = {0.0f, 40.0f}, .color = green, .button = &MenuWidgets::resume},
        {.kind = Kind::Button, .name = "SettingsButton", .text = "Settings", .size = {220.0f, 66.0f},
         .offset = {0.0f, -60.0f}, .color = grey, .button = &MenuWidgets::pauseSettings},
        {.kind = Kind::Button, .name = "HomeButton", .text = "Home", .size = {220.0f, 66.0f},
         .offset = {0.0f, -145.0f}, .color = grey, .button = &MenuWidgets::pauseHome},
    }},
    // The frame around the shop: the carousel itself belongs to the game.
    {"ShopFrame", &MenuScreens::shopFrame, {
        {.kind = Kind::Text, .name = "Heading", .text = "Shop", .fontSize = 48.0f, .anchor = topCentre,
         .offset = {0.0f, -70.0f}, .bold = true},
        CoinIcon(),
        CoinBalance(&MenuWidgets::shopCoins),
        {.kind = Kind::Button, .name = "BackButton", .text = "Back", .size = {200.0f, 66.0f}, .anchor = bottomCentre,
         .offset = {0.0f, 60.0f}, .color = grey, .button = &MenuWidgets::shopBack},
    }},
    // Over whichever screen opened it.
    {"SettingsPanel", &MenuScreens::settingsPanel, {
        // Dims the screen under it, so the panel stands apart from the title it covers.
        {.kind = Kind::Dim, .name = "Dim", .color = dimColor},
        {.kind = Kind::Panel, .name = "Backdrop", .size = {440.0f, 640.0f}, .color = settingsPanelColor},
        {.kind = Kind::Text, .name = "Heading", .text = "Settings", .fontSize = 46.0f,
         .offset = {0.0f, 250.0f}, .bold = true},
        {.kind = Kind::Button, .name = "SoundToggle", .fontSize = 26.0f, .size = {340.0f, 70.0f},
         .offset = {0.0f, 160.0f}, .color = blue, .button = &MenuWidgets::soundToggle},
        {.kind = Kind::Button, .name = "MusicToggle", .fontSize = 26.0f, .size = {340.0f, 70.0f},
         .offset = {0.0f, 78.0f}, .color = blue, .button = &MenuWidgets::musicToggle},
        {.kind = Kind::Button, .name = "ReducedMotionToggle", .fontSize = 26.0f, .size = {340.0f, 70.0f},
         .offset = {0.0f, -4.0f}, .color = blue, .button = &MenuWidgets::motionToggle},
        {.kind = Kind::Button, .name = "SymbolsToggle", .fontSize = 26.0f, .size = {340.0f, 70.0f},
         .offset = {0.0f, -86.0f}, .color = blue, .button = &MenuWidgets::symbolsToggle},
        {.kind = Kind::Button, .name = "VibrationToggle", .fontSize = 26.0f, .size = {340.0f, 70.0f},
         .offset = {0.0f, -168.0f}, .color = blue, .button = &MenuWidgets::vibrationToggle},
        {.kind = Kind::Button, .name = "CloseButton", .text = "Done", .size = {200.0f, 66.0f},
         .offset = {0.0f, -262.0f}, .color = green, .button = &MenuWidgets::settingsClose},
    }},
};
// clang-format on

Image& AddImage(GameObject& object, const WidgetEntry& entry) {
    // Sets what the three image kinds have in common. The image is returned so that the caller can
    // add its shape or override the size and colour, which must happen after this call.
    Image& image = object.AddComponent<Image>();
    image.SetColor(entry.color);
    image.SetSize(entry.size);
    image.SetAnchor(entry.anchor, entry.offset);
    return image;
}

// Attaches one component to an object made for this entry, and stores its address in `widgets`
// where the entry names a slot.
void AddWidget(GameObject& object, const WidgetEntry& entry, MenuWidgets& widgets) {
    switch (entry.kind) {
    case Kind::Panel: {
        Image& panel = AddImage(object, entry);
        panel.SetShape(ImageShape::Panel);
        panel.SetRaycastTarget(true);
        break;
    }
    case Kind::Dim: {
        Image& dim = AddImage(object, entry);
        // Dim entries give no size, so the zero set by AddImage must be overridden by filling the
        // screen.
        dim.SetFillsScreen(true);
        dim.SetRaycastTarget(true);
        break;
    }
    case Kind::Coin: {
        Image& coin = AddImage(object, entry);
        coin.SetShape(ImageShape::Coin);
        // Replaces the entry's colour and, where the size is zero, the size: the balance icons
        // bring their own from CoinCounterPlace, and the game-over coin keeps its 44 x 44.
        coin.SetColor(coinColor);
        coin.SetSize(entry.size == Vector2(0.0f) ? Vector2(36.0f) : entry.size);
        break;
    }
    case Kind::Text: {
        Text& text = object.AddComponent<Text>();
        text.SetText(entry.text);
        text.SetFontSize(entry.fontSize);
        text.SetBold(entry.bold);
        text.SetColor(entry.color);
        // The default height follows the font: the title at 64 gets 480 x 96, and the games played
        // at 22 get 480 x 33.
        text.SetSize(entry.size == Vector2(0.0f) ? Vector2(480.0f, entry.fontSize * 1.5f) : entry.size);
        text.SetAnchor(entry.anchor, entry.offset);
        if (entry.leftAligned)
            text.SetAlignment(Engine::TextAlignment::Left);
        if (entry.label)
            widgets.*entry.label = &text;
        break;
    }
    case Kind::Button: {
        Button& button = object.AddComponent<Button>();
        button.SetLabel(entry.text);
        button.SetColor(entry.color);
        // Buttons have no default size, unlike texts and coins, so every button entry must give
        // one.
        button.SetSize(entry.size);
        button.SetFontSize(entry.fontSize);
        button.SetAnchor(entry.anchor, entry.offset);
        // Member access binds tighter than `.*`, so this reads as widgets.*(entry.button).
        // MenuLayer::Build connects the clicks through these slots, so a button it wires must not
        // lose its `.button`.
        if (entry.button)
            widgets.*entry.button = &button;
        break;
    }
    }
}

} // namespace

// Fills both structures for the caller and hides nothing: which screens are up is settled by the
// Refresh that MenuLayer::Build calls afterwards. Every screen hangs below `root`, and every
// widget below its screen, so switching a screen off takes its widgets with it. Calling it again
// would create a second set and point the references at that one.
void BuildMenuLayout(Engine::Scene& scene, GameObject& root, MenuScreens& screens, MenuWidgets& widgets) {
    for (const ScreenEntry& screen : layout) {
        GameObject& screenObject = scene.CreateGameObject(screen.name, &root.GetTransform());
        screens.*screen.root = &screenObject;
        for (const WidgetEntry& entry : screen.widgets)
            AddWidget(scene.CreateGameObject(entry.name, &screenObject.GetTransform()), entry, widgets);
    }
}

} // namespace Framework
