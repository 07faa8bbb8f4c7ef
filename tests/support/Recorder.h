#pragma once
// A component that writes every life-cycle call it receives into a shared journal, so tests can assert the
// order in which the engine calls them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tests {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnValidate() override { Write("OnValidate"); }
    void OnApplicationFocus(bool hasFocus) override { Write(hasFocus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

private:
    void Write(std::string_view call) {
        std::string line = label;
        line.append(".").append(call);
        Journal().push_back(std::move(line));
    }
};

} // namespace Tests
