#pragma once
// HapticsBackend: the device's vibration motor, behind the application (Application::Haptics()). Game code
// asks for a buzz of some length; a backend with no motor (a desktop, a headless run, a browser without
// navigator.vibrate) does nothing. A buzz is presentation only: nothing in the game depends on it.
// The null backend keeps what it was asked, for tests.

#include <vector>

namespace Engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Vibrates for about `milliseconds` (a newer request replaces one still running).
    virtual void Vibrate(int milliseconds) = 0;
};

class NullHapticsBackend final : public HapticsBackend {
public:
    void Vibrate(int milliseconds) override { requests.push_back(milliseconds); }
    /// Every request, oldest first.
    const std::vector<int>& Requests() const { return requests; }

private:
    std::vector<int> requests;
};

} // namespace Engine
