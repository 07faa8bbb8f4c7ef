// What the platform's raw events become for the game (no display needed).

#include "engine/window/SdlEventTranslator.h"

#include "engine/app/ScreenFit.h"
#include "tests/support/CaseName.h"
#include "tests/support/PlatformEventText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Feeds hand-made SDL events to the translator and compares the platform events that come out,
// written as text. The small builders fill in zeroed events, TranslateAll runs a list of them
// through one translator, and the parameterised test does this for each case with fixed window
// sizes. The translator remembers held pointers and the paused state between events, so the order
// within a list is part of a case. A separate test covers a screen of another size shown inside
// the window.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the values go into the member that matches the type. A motion event
    // has no single button, and the button argument is not used for it.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// x and y are fractions of the window, with y running down. In a 1080 x 1920 drawable, (0.5, 0.25)
// becomes 540 and (1 - 0.25) * 1920 = 1440, since the game's y runs up.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the kind of window event is set. Its data fields stay zero, so the size-change case shows
// that a resize is reported, not which size.
SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A non-zero repeat marks a key-down that the keyboard sends while the key is held; the translator
// is expected to drop it.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// One SDL event may give no platform event or several, so the results are flattened into one list
// in order. The translator belongs to the caller and keeps its state from one call to the next.
std::vector<std::string> TranslateAll(SdlEventTranslator& translator, const std::vector<SDL_Event>& events) {
    std::vector<std::string> out;
    for (const SDL_Event& e : events)
        for (const PlatformEvent& p : translator.Translate(e))
            out.push_back(Tests::DescribePlatformEvent(p));
    return out;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // The complete output, not a sample: an empty list means that nothing may reach the game.
    // Pointer entries read as action, pointer id, then x,y in pixels.
    std::vector<std::string> expected;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it,
// it would dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class TranslatorTest : public ::testing::TestWithParam<Case> {};

TEST_P(TranslatorTest, Translates) {
    // A new translator for each case, so a finger or button left down in one cannot affect the
    // next.
    SdlEventTranslator translator;
    // A 540 x 960 window on a screen with twice the pixels: drawable 1080 x 1920.
    translator.SetSizes(540, 960, 1080, 1920);
    EXPECT_EQ(TranslateAll(translator, GetParam().events), GetParam().expected);
}

// Mouse points are doubled and flipped: (100, 900) gives x 200 and y 1920 - 1800 = 120. Motion
// without a press gives nothing. Pointer ids are reused once free: finger 11 holds 0 and finger 12
// gets 1; when 11 lifts, finger 13 takes 0 while 12 keeps 1. Minimised and hidden together give
// one "paused", restored and shown one "resumed". A lone release of the phone's back key still
// counts as escape.
INSTANTIATE_TEST_SUITE_P(
    Events, TranslatorTest,
    ::testing::Values(Case{"MouseIsThePrimaryPointerInDrawablePixelsYUp",
                           {Mouse(SDL_MOUSEMOTION, 10, 10), Mouse(SDL_MOUSEBUTTONDOWN, 100, 900),
                            Mouse(SDL_MOUSEMOTION, 110, 800), Mouse(SDL_MOUSEBUTTONUP, 120, 0)},
                           {"down 0 200,120", "move 0 220,320", "up 0 240,1920"}},
                      Case{"OtherMouseButtonsAndTouchSynthesisedMouseAreIgnored",
                           {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                            Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
                            Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID),
                            Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID)},
                           {}},
                      Case{"FirstFingerIsPrimaryFurtherFingersGetTheirOwnIds",
                           {Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f),
                            Finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f), Finger(SDL_FINGERUP, 11, 0.5f, 0.5f),
                            Finger(SDL_FINGERDOWN, 13, 0.0f, 1.0f), Finger(SDL_FINGERUP, 12, 0.1f, 0.1f),
                            Finger(SDL_FINGERUP, 13, 0.0f, 1.0f)},
                           {"down 0 540,1440", "down 1 108,1728", "move 0 540,960", "up 0 540,960",
                            "down 0 0,0", "up 1 108,1728", "up 0 0,0"}},
                      Case{"AFingerHoldingThePrimaryPointerKeepsItFromTheMouse",
                           {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 0, 0),
                            Mouse(SDL_MOUSEBUTTONUP, 0, 0), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
                           {"down 0 540,960", "up 0 540,960"}},
                      Case{"AFingerWhileTheMouseIsDownIsASecondPointer",
                           {Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                            Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 0, 0)},
                           {"down 0 0,1920", "down 1 540,960", "up 1 540,960", "up 0 0,1920"}},
                      Case{"UnknownFingersAndStrayReleasesAreIgnored",
                           {Finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f),
                            Mouse(SDL_MOUSEBUTTONUP, 3, 3), Mouse(SDL_MOUSEMOTION, 3, 3)},
                           {}},
                      Case{"EscapeAndThePhoneBackKeyAreTheBackKeyRepeatsAreDropped",
                           {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1),
                            KeyEvent(SDL_KEYUP, SDLK_ESCAPE), KeyEvent(SDL_KEYUP, SDLK_AC_BACK),
                            KeyEvent(SDL_KEYUP, SDLK_a), KeyEvent(SDL_KEYUP, SDLK_SPACE)},
                           {"key down escape", "key up escape", "key up escape", "key up space"}},
                      Case{"MinimisingPausesOnceAndRestoringResumesOnce",
                           {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                            WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                            WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                           {"focus lost", "paused", "resumed", "focus"}},
                      Case{"PhoneBackgroundingPausesAndTheCloseButtonQuits",
                           {SDL_Event{SDL_APP_WILLENTERBACKGROUND}, SDL_Event{SDL_APP_DIDENTERFOREGROUND},
                            WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), SDL_Event{SDL_QUIT}},
                           {"paused", "resumed", "resize", "quit"}}),
    Tests::CaseName());

} // namespace

namespace {

TEST(TranslatorTest, OnAScreenTheApplicationKeepsPointsAreItsPixelsAsShownFittedInTheWindow) {
    // A replay's 390 x 844 phone screen shown in the 1080 x 1920 drawable: scaled by 1920 / 844, centred
    // between bars left and right. Its corners and middle are where the screen's are; a point on a bar lies
    // outside the screen (whole pixels, cut towards zero: the middle is 195.2, 421.99); back to no kept
    // screen, points are the drawable's again.
    SdlEventTranslator translator;
    translator.SetSizes(540, 960, 1080, 1920);
    translator.SetShownScreen(390, 844);
    const ScreenFit fit = ScreenFit::Of(390, 844, 1080, 1920);
    // The height is the tighter fit: 1920 / 844 is about 2.27, against 1080 / 390 at about 2.77.
    // The picture therefore fills the height and is about 887 wide, which leaves a bar of about 96
    // on either side.
    EXPECT_EQ(fit.height, 1920);
    EXPECT_EQ(fit.x, (1080 - fit.width) / 2);
    // Window point (270, 480) is drawable (540, 960); less the bar of 96 and divided by 2.27 that
    // is x 195. Window x 0 lies on the left bar and gives -96 / 2.27, about -42, so points on a
    // bar are passed on rather than clamped or dropped. Each press is released before the next,
    // which lets the finger be pointer 0 too.
    EXPECT_EQ(
        TranslateAll(translator, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), Mouse(SDL_MOUSEBUTTONUP, 270, 480),
                                  Finger(SDL_FINGERDOWN, 1, 0.5f, 1.0f), Finger(SDL_FINGERUP, 1, 0.5f, 1.0f),
                                  Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEBUTTONUP, 0, 0)}),
        (std::vector<std::string>{"down 0 195,421", "up 0 195,421", "down 0 195,0", "up 0 195,0",
                                  "down 0 -42,843", "up 0 -42,843"}));
    // A size of zero by zero means no kept screen. The sizes set at the start still hold, so the
    // same click is plain drawable pixels again.
    translator.SetShownScreen(0, 0);
    EXPECT_EQ(
        TranslateAll(translator, {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), Mouse(SDL_MOUSEBUTTONUP, 270, 480)}),
        (std::vector<std::string>{"down 0 540,960", "up 0 540,960"}));
}

} // namespace
