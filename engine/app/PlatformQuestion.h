#pragma once
// PlatformQuestion: a yes-or-no question a platform asks the game only when it needs the answer (the browser
// after each frame it shows), rather than the game working the answer out every frame for nobody (a
// headless run, a window with no such convention).
//
// The component that can answer sets the answer while it is enabled and clears it as it goes. Only the
// owner that set it clears it: a new scene's component may set its answer before the old scene's has gone.

#include <functional>
#include <utility>

namespace Engine {

class PlatformQuestion {
public:
    /// The owner's answer now; false while no one answers.
    bool Ask() const { return answer && answer(); }
    /// `owner` answers from now on with `value`, called each time the platform asks, on the game's thread.
    void Answer(const void* owner, std::function<bool()> value) {
        answerer = owner;
        answer = std::move(value);
    }
    /// `owner` stops answering; an answer set by someone else stays.
    void Withdraw(const void* owner) {
        if (answerer != owner)
            return;
        answerer = nullptr;
        answer = nullptr;
    }

private:
    const void* answerer = nullptr;
    std::function<bool()> answer;
};

} // namespace Engine
