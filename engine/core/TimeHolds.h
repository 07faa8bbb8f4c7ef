#pragma once
// TimeHolds: why game time is held still, and so what the time scale is. Every part of the game that stops
// time names its reason and later lets go of that reason only; time runs again (at the running scale) once
// no reason is left. So the player's own pause outlasts a focus loss or a dialog, and a dialog closed over a
// paused game leaves it paused, whatever order the holds come and go in.
//
// Engine::Time keeps the one set the game runs by (Time::Hold, Time::Release); this value type is the rule.

#include <cstdint>

namespace Engine {

enum class TimeHold : std::uint8_t {
    PlayerPause, ///< the player paused the game
    Away,        ///< the application is paused, hidden or out of focus
    Dialog,      ///< a modal dialog asks the player something
    ReplayPause, ///< a replay being watched is paused
    Sideways,    ///< a phone is held in landscape, where the game asks to be turned upright
};

class TimeHolds {
public:
    /// Holds time for `reason`; holding a reason that holds already changes nothing.
    void Hold(TimeHold reason) { bits |= Bit(reason); }
    /// Lets go of `reason` only; the other reasons keep holding.
    void Release(TimeHold reason) { bits &= static_cast<std::uint8_t>(~Bit(reason)); }
    void Set(TimeHold reason, bool held) { held ? Hold(reason) : Release(reason); }
    bool IsHeld(TimeHold reason) const { return (bits & Bit(reason)) != 0; }
    bool Any() const { return bits != 0; }
    void Clear() { bits = 0; }

    /// The time scale: 0 while any reason holds, else `runningScale`.
    float Scale(float runningScale) const { return Any() ? 0.0f : runningScale; }

private:
    static constexpr std::uint8_t Bit(TimeHold reason) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(reason));
    }
    std::uint8_t bits = 0;
};

} // namespace Engine
