// What the page's touch, mouse, key and visibility events become for the game (no browser needed).

#include "engine/window/web/BrowserEventTranslator.h"

#include "tests/support/CaseName.h"
#include "tests/support/PlatformEventText.h"

#include <gtest/gtest.h>
#include <variant>

using namespace Engine;

namespace BrowserTranslatorCases { // named: a unity batch shares one anonymous namespace

using TouchType = BrowserTouchEvent::Type;
using MouseType = BrowserMouseEvent::Type;

// Browser events are written as a list of steps, fed in order to one BrowserEventTranslator, and
// the results turned into short lines of text that are compared with the expected list. The
// translator remembers fingers, visibility and orientation between steps, so the order of steps
// matters and each test starts with a fresh one. A layout is set before any position is
// translated, because it decides the scale and the height from which y is flipped.
struct Hidden {
    bool hidden;
};
// A type of its own, like Hidden, so that the variant can tell two steps that each hold just a
// bool apart.
struct Sideways {
    bool sideways;
};
using Step = std::variant<BrowserTouchEvent, BrowserMouseEvent, BrowserKeyEvent, Hidden, Sideways>;

/// Fingers given as {identifier, x, y in CSS pixels, changed}.
Step Touch(TouchType type, std::vector<BrowserTouchPoint> touches) {
    // A point written without its last value counts as changed; the cases write false for a finger
    // that is listed but did not move or lift.
    return BrowserTouchEvent{type, std::move(touches)};
}
// The event holds the button before the position, while the cases give it last so that the main
// button, 0, can be left out.
Step Mouse(MouseType type, double x, double y, int button = 0) {
    return BrowserMouseEvent{type, button, x, y};
}
// A false first argument is the key's release.
Step KeyPress(bool down, std::string key, bool repeat = false) {
    return BrowserKeyEvent{down, std::move(key), repeat};
}

/// Each step's events, then "refused" when the browser's own handling is refused and "acted" when the
/// player acted (sound may start).
std::vector<std::string> TranslateAll(BrowserEventTranslator& translator, const std::vector<Step>& steps) {
    std::vector<std::string> out;
    // The order is fixed: a step's events first, then the two words, each at most once for the
    // step however many events it gave.
    const auto take = [&out](const BrowserTranslation& t) {
        for (const PlatformEvent& e : t.events)
            out.push_back(Tests::DescribePlatformEvent(e));
        if (t.consumed)
            out.push_back("refused");
        if (t.playerActed)
            out.push_back("acted");
    };
    // Visibility and SetSideways return plain lists of events, so their steps never add "refused"
    // or "acted". A new kind of step needs its own branch here: the last one takes the step for
    // Sideways, and std::get throws if it is anything else.
    for (const Step& step : steps) {
        if (const auto* touch = std::get_if<BrowserTouchEvent>(&step))
            take(translator.Touch(*touch));
        else if (const auto* mouse = std::get_if<BrowserMouseEvent>(&step))
            take(translator.Mouse(*mouse));
        else if (const auto* key = std::get_if<BrowserKeyEvent>(&step))
            take(translator.Key(*key));
        else if (const auto* hidden = std::get_if<Hidden>(&step))
            for (const PlatformEvent& e : translator.Visibility(hidden->hidden))
                out.push_back(Tests::DescribePlatformEvent(e));
        else
            for (const PlatformEvent& e : translator.SetSideways(std::get<Sideways>(step).sideways))
                out.push_back(Tests::DescribePlatformEvent(e));
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // All steps' lines in one flat list, with nothing to mark where a step ends. A step that gives
    // nothing leaves no trace in it.
    std::vector<std::string> expected;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BrowserTranslatorTest : public ::testing::TestWithParam<Case> {};

TEST_P(BrowserTranslatorTest, Translates) {
    BrowserEventTranslator translator;
    // A 390 x 844 phone drawn at 2x: the buffer is 780 x 1688, y up.
    translator.SetLayout(CanvasLayout::Fit(390, 844, 2));
    // A touch at (100, 200) becomes x = 100 x 2 = 200 and y = 1688 - 200 x 2 = 1288, the first
    // "down" expected below.
    EXPECT_EQ(TranslateAll(translator, GetParam().steps), GetParam().expected);
}

// In the first case finger 7 becomes pointer 0 and finger 9 pointer 1. The second Start lists
// finger 7 again but reports only the new one, and once 7 is lifted the next finger takes pointer
// 0 although 9 is still down. A lift that follows a cancel gives no "up", so the game never takes
// a cancelled touch for a tap. Turning sideways cancels at 0,0 and only once, however often it is
// repeated. The letter a gives just "acted": the browser keeps the key, but sound may start.
INSTANTIATE_TEST_SUITE_P(
    Events, BrowserTranslatorTest,
    ::testing::Values(
        Case{"FirstFingerIsPrimaryFurtherFingersGetTheirOwnIdsInBufferPixelsYUp",
             {Touch(TouchType::Start, {{7, 100, 200}}),
              Touch(TouchType::Start, {{7, 100, 200}, {9, 10, 844}}),
              Touch(TouchType::Move, {{7, 150, 250}, {9, 10, 844, false}}),
              Touch(TouchType::End, {{7, 150, 250}, {9, 10, 844, false}}),
              Touch(TouchType::Start, {{5, 0, 0}}), Touch(TouchType::End, {{9, 20, 800}})},
             {"down 0 200,1288", "refused", "down 1 20,0", "refused", "move 0 300,1188", "refused",
              "up 0 300,1188", "refused", "acted", "down 0 0,1688", "refused", "up 1 40,88", "refused",
              "acted"}},
        Case{"ASystemCancelIsACancelledPointerNeverAReleaseAndIsNotRefused",
             {Touch(TouchType::Start, {{1, 195, 422}}), Touch(TouchType::Cancel, {{1, 195, 422}}),
              Touch(TouchType::End, {{1, 195, 422}})},
             {"down 0 390,844", "refused", "cancel 0 390,844", "refused", "acted"}},
        Case{"TheMouseIsThePrimaryPointerAFingerMeanwhileIsTheSecond",
             {Mouse(MouseType::Move, 5, 5), Mouse(MouseType::Down, 10, 20),
              Touch(TouchType::Start, {{3, 50, 50}}), Mouse(MouseType::Move, 11, 21),
              Mouse(MouseType::Up, 12, 22), Touch(TouchType::End, {{3, 50, 50}})},
             {"down 0 20,1648", "refused", "acted", "down 1 100,1588", "refused", "move 0 22,1646", "refused",
              "up 0 24,1644", "refused", "up 1 100,1588", "refused", "acted"}},
        Case{"AFingerHoldingThePrimaryPointerKeepsItFromTheMouseOtherButtonsAreTheBrowsers",
             {Touch(TouchType::Start, {{3, 50, 50}}), Mouse(MouseType::Down, 10, 20),
              Mouse(MouseType::Up, 10, 20), Mouse(MouseType::Down, 10, 20, 2),
              Touch(TouchType::End, {{3, 50, 50}})},
             {"down 0 100,1588", "refused", "refused", "acted", "up 0 100,1588", "refused", "acted"}},
        Case{"TurningSidewaysCancelsTheFingersDownAndTakesNoTouchUntilUpright",
             {Touch(TouchType::Start, {{4, 10, 10}}), Touch(TouchType::Start, {{2, 20, 20}}), Sideways{true},
              Sideways{true}, Touch(TouchType::Move, {{4, 30, 30}}), Touch(TouchType::End, {{4, 30, 30}}),
              Mouse(MouseType::Down, 1, 1), Sideways{false}, Touch(TouchType::Start, {{8, 10, 10}})},
             {"down 0 20,1668", "refused", "down 1 40,1648", "refused", "cancel 0 0,0", "cancel 1 0,0",
              "refused", "refused", "refused", "acted", "down 0 20,1668", "refused"}},
        Case{"EscapeAndTheBrowsersBackKeysAreTheBackKeyRepeatsDroppedOtherKeysLeftAlone",
             {KeyPress(true, "Escape"), KeyPress(true, "Escape", true), KeyPress(false, "Escape"),
              KeyPress(false, "GoBack"), KeyPress(false, "BrowserBack"), KeyPress(true, "a"),
              KeyPress(true, " "), KeyPress(true, "Enter")},
             {"key down escape", "refused", "acted",         "refused",        "acted",   "key up escape",
              "refused",         "acted",   "key up escape", "refused",        "acted",   "key up escape",
              "refused",         "acted",   "acted",         "key down space", "refused", "acted",
              "key down enter",  "refused", "acted"}},
        Case{"AHiddenPageLosesFocusOnceAndGainsItOnceBack",
             {Hidden{false}, Hidden{true}, Hidden{true}, Hidden{false}, Hidden{false}},
             {"focus lost", "focus"}}),
    Tests::CaseName());

TEST(BrowserTranslator, PositionsFollowANewLayout) {
    BrowserEventTranslator translator;
    translator.SetLayout(CanvasLayout::Fit(390, 844, 2));
    // The result is not needed; the call only puts the finger down, so that the move below belongs
    // to a known pointer.
    translator.Touch({TouchType::Start, {{1, 100, 100}}});
    // The phone rotates with the finger down: its next move is read in the new canvas.
    translator.SetLayout(CanvasLayout::Fit(844, 390, 1));
    const BrowserTranslation moved = translator.Touch({TouchType::Move, {{1, 100, 100}}});
    // An assertion, because the next line reads the first event and must not run on an empty list.
    ASSERT_EQ(moved.events.size(), 1u);
    // The new canvas is 390 pixels tall at 1x, so y = 390 - 100 = 290. Read in the old layout the
    // same touch would be at 200,1488.
    EXPECT_EQ(Tests::DescribePlatformEvent(moved.events[0]), "move 0 100,290");
}

} // namespace BrowserTranslatorCases
