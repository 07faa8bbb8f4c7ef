#pragma once
// The one deterministic scene fixture: a headless application with process-wide state reset before and after
// (ResetProcessState), a seeded random source, preferences in memory unless a data directory is asked for,
// and frames of Frame unless a test says otherwise. SceneFixture is it as a GoogleTest fixture; HeadlessRun
// is the same for a helper object that a test makes in its body (MainScene). The other fixtures specialise
// them.
//
// The application starts on first use (App(), or Restart() for another seed or a data directory) and ends
// with the run, after the members of the specialising class: a scene must not reach into those members
// while it ends.

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"
#include "tests/support/ProcessState.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace Tests {

/// The frame the tests step by: the game's own frame (60 frames a second).
inline constexpr float Frame = 1.0f / 60.0f;

class HeadlessRun {
public:
    HeadlessRun() { ResetProcessState(); }
    ~HeadlessRun() {
        application.reset();
        ResetProcessState();
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    /// The running application; starts one with seed 1 and preferences in memory when none runs.
    Engine::Application& App() {
        if (!application)
            Restart();
        return *application;
    }
    /// Ends the running application, if any, and starts a new one; an empty `dataDirectory` keeps the
    /// preferences in memory.
    Engine::Application& Restart(std::uint64_t seed = 1, const std::filesystem::path& dataDirectory = {}) {
        application.reset();
        Engine::ApplicationSettings settings;
        settings.seed = seed;
        settings.dataDirectory = dataDirectory;
        application = std::make_unique<Engine::Application>(settings);
        return *application;
    }
    /// Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds = Frame) {
        for (int i = 0; i < count; ++i)
            App().RunFrame(seconds);
    }
    /// What the headless audio backend was asked to play.
    Engine::NullAudioBackend& Audio() { return static_cast<Engine::NullAudioBackend&>(App().Audio()); }

    std::unique_ptr<Engine::Application> application;
};

class SceneFixture : public ::testing::Test, public HeadlessRun {};

} // namespace Tests
