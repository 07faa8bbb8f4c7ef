#pragma once
// ApplicationAway: the rule the shell components (GamePauseMenu, TimeScalePause) follow for the platform's
// focus and pause notifications, in a window, on a phone and in a browser tab alike (a hidden page is a
// focus loss).
//
// The application is away from the first "focus lost" or "paused" until the next "focus regained" or
// "resumed": whichever of the two notifications came last decides. A second loss while away, or a return
// while not away, changes nothing. A component keeps what it showed before it went away and puts it back
// on return, so a pause the player chose survives the application leaving and coming back, and a game that
// was running runs again. What the player changed while away (resuming from the panel) is kept.

namespace MainGame::Flow {

class ApplicationAway {
public:
    enum class Change { None, Left, Returned };

    /// Takes one notification (`away`: focus lost or paused) and says whether the application just left or
    /// just came back.
    Change Notify(bool away) {
        if (away == isAway)
            return Change::None;
        isAway = away;
        return away ? Change::Left : Change::Returned;
    }
    bool IsAway() const { return isAway; }

private:
    bool isAway = false;
};

} // namespace MainGame::Flow
