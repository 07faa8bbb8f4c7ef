/*
 * Turns the viewer's key and pointer events into playback state and shows that state with widgets
 * made in the replay's scene. Events go through TakeLiveInput() to Press(), which changes the
 * state, and Show() then copies it to the labels. Build() has to run before a tap can land, since
 * Hit() answers false for a button that is not there. At the end the playback buttons are
 * disabled, and TakeNextTap() follows presses on the offered button with a flag of its own.
 */
#include "tools/replay/ReplayControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace Tools::Replay {

namespace {

using Control = ReplayControls::Control;
using Type = Engine::InputEvent::Type;

constexpr std::array<Control, 4> allControls{Control::Pause, Control::Speed, Control::Skip, Control::Leave};

const Engine::Color badgeColor = Engine::Color::FromHex(0xffd54a);

Engine::Button& AddButton(Engine::Scene& scene, const char* name, const char* label, float x) {
    Engine::Button& button = scene.CreateGameObject(name).AddComponent<Engine::Button>();
    button.SetLabel(label);
    button.SetFontSize(20.0f);
    button.SetColor(Engine::Color(0.12f, 0.14f, 0.2f, 0.8f));
    button.SetSize({120.0f, 50.0f});
    // The bottom row, below the board and the ball counter, clear of the game's own texts and buttons.
    button.SetAnchor({0.0f, 0.0f}, {x, 40.0f});
    button.SetRaycastTarget(false); // the recorded taps must reach what they reached
    return button;
}

} // namespace

void ReplayControls::TakeLiveInput(const std::vector<Engine::InputEvent>& events, const HitTest& hit) {
    for (const Engine::InputEvent& event : events) {
        // Keys act on release, so holding one down changes nothing until it is let go.
        if (event.type == Type::KeyUp) {
            if (event.key == Engine::Key::Space)
                Press(Control::Pause);
            else if (event.key == Engine::Key::Enter)
                Press(Control::Speed);
            else if (event.key == Engine::Key::Escape)
                Press(Control::Leave);
        } else if (event.type == Type::PointerDown) {
            // A new press replaces the earlier one: with two fingers down, only the later one can
            // complete a tap, and a press beside the buttons leaves none held.
            pressedPointer = -1;
            // The loop does not stop at a match, so if two buttons overlapped, the later one in
            // allControls would win.
            for (const Control control : allControls)
                if (hit && hit(control, event.position)) {
                    pressedPointer = event.pointerId;
                    pressedControl = control;
                }
        } else if (event.type == Type::PointerUp && event.pointerId == pressedPointer) {
            // Cleared before the second hit test, so a release outside the button drops the tap
            // for good.
            pressedPointer = -1;
            if (hit && hit(pressedControl, event.position))
                Press(pressedControl);
        }
    }
}

void ReplayControls::Press(Control control) {
    switch (control) {
    case Control::Pause:
        paused = !paused;
        break;
    case Control::Speed:
        // Doubles up to 4 and then wraps: 1, 2, 4, 1. Choosing a speed also ends a pause, so a
        // press while paused sets the replay moving at the new speed.
        speed = speed >= 4 ? 1 : speed * 2;
        paused = false;
        break;
    case Control::Skip:
        // Stays set until TakeSkip() reads and clears it, so a press is not lost between frames
        // and two presses before that read count as one.
        skip = true;
        break;
    case Control::Leave:
        leave = true;
        break;
    }
}

std::string ReplayControls::BadgeText() const {
    // The pause hides the speed in the text but does not reset it: resuming goes on at the speed
    // set before.
    if (paused)
        return "REPLAY paused";
    return speed == 1 ? "REPLAY" : "REPLAY \u00d7" + std::to_string(speed);
}

void ReplayOverlay::Build(Engine::Scene& scene, const std::string& daily) {
    // No reference is kept to this text, since nothing changes it after it is built; an empty day
    // makes no label.
    if (!daily.empty()) {
        Engine::Text& day = scene.CreateGameObject("ReplayDay").AddComponent<Engine::Text>();
        day.SetText("Daily board of " + daily);
        day.SetFontSize(22.0f);
        day.SetColor(Engine::Color::FromHex(0xe08a2e));
        day.SetSize({300.0f, 40.0f});
        day.SetAlignment(Engine::TextAlignment::Right);
        day.SetAnchor({1.0f, 0.0f}, {-165.0f, 96.0f});
        day.SetRaycastTarget(false);
    }
    Engine::Text& text = scene.CreateGameObject("ReplayBadge").AddComponent<Engine::Text>();
    text.SetText("REPLAY");
    text.SetFontSize(26.0f);
    text.SetBold(true);
    text.SetColor(badgeColor);
    text.SetSize({220.0f, 40.0f});
    text.SetAlignment(Engine::TextAlignment::Left);
    text.SetAnchor({0.0f, 0.0f}, {125.0f, 96.0f});
    text.SetRaycastTarget(false);
    // The scene owns the widgets, so the class holds references and the later methods test Get()
    // for null before using them.
    badge = &text;
    // The offsets step by 130 for buttons 120 wide, which leaves 10 between neighbours.
    pause = &AddButton(scene, "ReplayPause", "Pause", 75.0f);
    speed = &AddButton(scene, "ReplaySpeed", "\u00d72", 205.0f);
    skip = &AddButton(scene, "ReplaySkip", "Skip", 335.0f);
    leave = &AddButton(scene, "ReplayLeave", "Leave", 465.0f);

    Engine::GameObject& notice = scene.CreateGameObject("ReplayNotice");
    Engine::Image& panel = notice.AddComponent<Engine::Image>();
    panel.SetShape(Engine::ImageShape::Panel);
    panel.SetColor(Engine::Color(0.08f, 0.09f, 0.13f, 0.92f));
    panel.SetSize({480.0f, 230.0f});
    panel.SetAnchor({0.5f, 0.5f}, {0.0f, 0.0f});
    panel.SetRaycastTarget(false);
    noticePanel = &panel;
    Engine::Text& title = scene.CreateGameObject("ReplayNoticeTitle").AddComponent<Engine::Text>();
    title.SetText("This replay went another way");
    title.SetFontSize(28.0f);
    title.SetBold(true);
    title.SetColor(badgeColor);
    title.SetSize({460.0f, 44.0f});
    title.SetAnchor({0.5f, 0.5f}, {0.0f, 60.0f});
    title.SetRaycastTarget(false);
    noticeTitle = &title;
    Engine::Text& line = scene.CreateGameObject("ReplayNoticeLine").AddComponent<Engine::Text>();
    line.SetText("It did not play as it was recorded.");
    line.SetFontSize(22.0f);
    line.SetColor(Engine::Color::White());
    line.SetSize({460.0f, 36.0f});
    line.SetAnchor({0.5f, 0.5f}, {0.0f, 0.0f});
    line.SetRaycastTarget(false);
    noticeLine = &line;
    Engine::Text& after = scene.CreateGameObject("ReplayNoticeAfter").AddComponent<Engine::Text>();
    after.SetFontSize(20.0f);
    after.SetColor(Engine::Color(0.75f, 0.78f, 0.85f, 1.0f));
    after.SetSize({460.0f, 36.0f});
    after.SetAnchor({0.5f, 0.5f}, {0.0f, -60.0f});
    after.SetRaycastTarget(false);
    noticeAfter = &after;
    // Built disabled, so that ShowDivergence() only has to fill in the last text and enable them.
    // The casts give the list a single element type, as the panel is an Image and the others are
    // Text.
    for (Engine::Widget* widget : {static_cast<Engine::Widget*>(&panel), static_cast<Engine::Widget*>(&title),
                                   static_cast<Engine::Widget*>(&line), static_cast<Engine::Widget*>(&after)})
        widget->SetEnabled(false);
}

void ReplayOverlay::Show(const ReplayControls& controls) {
    if (Engine::Text* text = badge.Get())
        text->SetText(controls.BadgeText());
    if (Engine::Button* button = pause.Get())
        button->SetLabel(controls.Paused() ? "Play" : "Pause");
    // The label names the speed the next press leads to, while the badge names the current one: at
    // 1 it reads ×2, at 2 ×4 and at 4 ×1.
    if (Engine::Button* button = speed.Get())
        button->SetLabel(controls.Speed() >= 4 ? "\u00d71" : "\u00d7" + std::to_string(controls.Speed() * 2));
}

void ReplayOverlay::ShowDivergence(const std::string& whatNext) {
    // Leave is not in the list, so the viewer can still get out by a tap.
    for (Engine::Button* button : {pause.Get(), speed.Get(), skip.Get()})
        if (button)
            button->SetEnabled(false);
    if (Engine::Text* text = badge.Get())
        text->SetText("REPLAY stopped");
    if (Engine::Image* panel = noticePanel.Get())
        panel->SetEnabled(true);
    if (Engine::Text* title = noticeTitle.Get())
        title->SetEnabled(true);
    if (Engine::Text* text = noticeLine.Get())
        text->SetEnabled(true);
    if (Engine::Text* text = noticeAfter.Get()) {
        text->SetText(whatNext);
        text->SetEnabled(true);
    }
}

void ReplayOverlay::OfferNext(Engine::Scene& scene, const std::string& label, std::function<void()> action) {
    Engine::Button& button = scene.CreateGameObject("ReplayNext").AddComponent<Engine::Button>();
    button.SetLabel(label);
    button.SetFontSize(24.0f);
    button.SetColor(Engine::Color::FromHex(0x3fb37f));
    // In the bottom row, where the controls were: clear of the replayed game's own panels.
    button.SetSize({250.0f, 50.0f});
    // The offset is the one the Speed button has, so the offer may only show once ShowEnd() has
    // disabled the controls there.
    button.SetAnchor({0.0f, 0.0f}, {205.0f, 40.0f});
    button.SetRaycastTarget(false); // read by TakeNextTap: the replay's own taps go past it
    button.SetEnabled(false);
    next = &button;
    nextAction = std::move(action);
}

void ReplayOverlay::ShowEnd() {
    for (Engine::Button* button : {pause.Get(), speed.Get(), skip.Get()})
        if (button)
            button->SetEnabled(false);
    if (Engine::Button* button = next.Get())
        button->SetEnabled(true);
}

void ReplayOverlay::TakeNextTap(const std::vector<Engine::InputEvent>& events) {
    Engine::Button* button = next.Get();
    // Nothing is tracked while the offer is hidden, so a press begun before the replay's end does
    // not set it off when released after it.
    if (!button || !button->IsActiveAndEnabled())
        return;
    for (const Engine::InputEvent& event : events) {
        if (event.type == Type::PointerDown)
            nextPressed = button->Contains(event.position);
        else if (event.type == Type::PointerUp && nextPressed) {
            // Reset before the action runs, so one press calls it at most once.
            nextPressed = false;
            if (button->Contains(event.position) && nextAction)
                nextAction();
        }
    }
}

bool ReplayOverlay::Hit(ReplayControls::Control control, const Engine::Vector2& screen) const {
    const Engine::Button* button = nullptr;
    switch (control) {
    case Control::Pause:
        button = pause.Get();
        break;
    case Control::Speed:
        button = speed.Get();
        break;
    case Control::Skip:
        button = skip.Get();
        break;
    case Control::Leave:
        button = leave.Get();
        break;
    }
    // A disabled button cannot be hit, which ends taps on it. Keys do not pass through here:
    // TakeLiveInput() sends them straight to Press().
    return button && button->IsActiveAndEnabled() && button->Contains(screen);
}

} // namespace Tools::Replay
