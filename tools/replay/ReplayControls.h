#pragma once
// ReplayControls: what the viewer of a replay can do while it plays (pause, ×2 and ×4, skip to the end,
// leave) and the overlay that shows them: the REPLAY badge, which says the speed, a row of buttons and the
// notice of a replay that went another way.
//
// The viewer's own input never reaches the replayed game (the feed replaces it with the recorded one), so
// the controls read it first: TakeLiveInput() is given the events the platform queued since the last
// shown frame. A tap (down and up on the same button) presses a button; Space pauses or goes on, Enter
// goes to the next speed and Escape (the back key or gesture) leaves. The overlay's widgets are no
// raycast targets: the recorded taps reach what they reached in the recording.

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
}

namespace Tools::Replay {

class ReplayControls {
public:
    enum class Control { Pause, Speed, Skip, Leave };

    /// Which control, if any, is under a screen point.
    using HitTest = std::function<bool(Control control, const Engine::Vector2& screen)>;

    /// Reads the viewer's events of one shown frame.
    void TakeLiveInput(const std::vector<Engine::InputEvent>& events, const HitTest& hit);
    void Press(Control control);

    bool Paused() const { return paused; }
    /// Frames of the replay per shown frame: 1, 2 or 4.
    int Speed() const { return speed; }
    /// The viewer asked to see the end now (cleared by TakeSkip()).
    bool TakeSkip() { return std::exchange(skip, false); }
    bool LeaveAsked() const { return leave; }
    /// How many replay frames the next shown frame runs: none while paused, else the speed.
    int FramesPerShownFrame() const { return paused ? 0 : speed; }

    /// "REPLAY", "REPLAY ×2", "REPLAY ×4", "REPLAY paused".
    std::string BadgeText() const;

private:
    bool paused = false;
    int speed = 1;
    bool skip = false;
    bool leave = false;
    int pressedPointer = -1;
    Control pressedControl = Control::Pause;
};

/// The widgets of a replay's overlay, made in the replay's scene (which owns them).
class ReplayOverlay {
public:
    /// Makes the badge, the buttons and the (hidden) divergence notice in `scene`; a replay of the daily
    /// board (`daily`: its day) says which day's board it is beside the badge.
    void Build(Engine::Scene& scene, const std::string& daily = {});
    /// Shows the controls' state: the badge's speed, the pause button's label.
    void Show(const ReplayControls& controls);
    /// Shows the notice of a replay that went another way, with what happens next (the details are for
    /// the log); the buttons but Leave go.
    void ShowDivergence(const std::string& whatNext);
    bool Hit(ReplayControls::Control control, const Engine::Vector2& screen) const;
    /// Adds a button for what may follow the replay ("Play this board"), hidden until ShowEnd(); a tap on
    /// it, read by TakeNextTap(), calls `next`.
    void OfferNext(Engine::Scene& scene, const std::string& label, std::function<void()> next);
    /// The replay is over (played, left or gone another way): the controls but Leave go, the offer shows.
    void ShowEnd();
    /// Reads the viewer's events of one shown frame for the offer's button.
    void TakeNextTap(const std::vector<Engine::InputEvent>& events);

private:
    Engine::Ref<Engine::Text> badge;
    Engine::Ref<Engine::Button> pause;
    Engine::Ref<Engine::Button> speed;
    Engine::Ref<Engine::Button> skip;
    Engine::Ref<Engine::Button> leave;
    Engine::Ref<Engine::Image> noticePanel;
    Engine::Ref<Engine::Text> noticeTitle;
    Engine::Ref<Engine::Text> noticeLine;
    Engine::Ref<Engine::Text> noticeAfter;
    Engine::Ref<Engine::Button> next;
    std::function<void()> nextAction;
    bool nextPressed = false;
};

} // namespace Tools::Replay
