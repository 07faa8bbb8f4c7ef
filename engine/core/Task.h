#pragma once
// Frame tasks: resumable routines stepped by the scene's frame loop, written as C++20 coroutines.
//
//   Engine::Task Blink() {
//       while (true) {
//           co_await Engine::Seconds(0.5f);   // scaled seconds: time scale 0 freezes the wait
//           Toggle();
//       }
//   }
//   blinkTask = StartTask(Blink());          // runs up to its first co_await at once
//   StopTask(blinkTask);                     // stopping a finished or stopped task does nothing
//
// Contract:
// - StartTask (Component) runs the first step at once, inside the call, and returns a TaskHandle.
// - `co_await NextFrame()` resumes in the next frame, after the components' Update.
// - `co_await Seconds(t)` resumes in the first frame, after Update, whose scaled game time is at least t
//   seconds after the wait began (never in the same frame).
// - `co_await EndOfFrame()` resumes at the end of the current frame, after drawing; awaited during the end of
//   a frame, it resumes at the end of the next one.
// - A task ends when its body returns, when it is stopped, or when its owner component's game object is
//   switched inactive or destroyed. Ending destroys the coroutine and its locals. A task stopped while it is
//   running (it stops itself through a callback) finishes its current step and is then destroyed.
// - An exception escaping a task body ends the task and is logged as an error naming the task's component
//   and its object; the frame loop goes on (the owner and its other tasks keep running). This holds for the
//   first step inside StartTask too: StartTask does not throw.
// - Tasks of one phase resume in the order they began waiting.

#include "engine/core/Coroutine.h"

#include <array>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine {

class Component;
class TaskScheduler;

/// The return type of a frame-task coroutine. It owns the coroutine until it is started.
class Task {
public:
    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Task& operator=(Task&&) = delete;
    Task(const Task&) = delete;
    ~Task() {
        if (handle)
            handle.destroy();
    }
    /// Gives up ownership of the coroutine (to the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Task(Handle h) : handle(h) {}
    Handle handle;
};

/// Names one started task. An empty handle names none ("not set"). A handle moves but does not copy: a copy
/// (of a component instantiated from a live object, say) starts empty, so it can neither see nor stop the
/// original's task, and assigning a copy empties the handle.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(const TaskHandle&) noexcept {}
    TaskHandle& operator=(const TaskHandle& other) noexcept {
        if (this != &other)
            *this = TaskHandle();
        return *this;
    }
    TaskHandle(TaskHandle&& other) noexcept : scheduler(other.scheduler), slot(other.slot), id(other.id) {
        other.scheduler = nullptr;
        other.slot = other.id = 0;
    }
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        if (this != &other) {
            scheduler = other.scheduler;
            slot = other.slot;
            id = other.id;
            other.scheduler = nullptr;
            other.slot = other.id = 0;
        }
        return *this;
    }
    ~TaskHandle() = default;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
    /// Whether the task still exists (not finished, stopped or ended with its owner).
    bool IsRunning() const;

private:
    friend class TaskScheduler;
    TaskHandle(TaskScheduler* s, std::uint32_t slotIndex, std::uint32_t taskId)
        : scheduler(s), slot(slotIndex), id(taskId) {}
    TaskScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t id = 0;
};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

/// Runs the frame tasks of one scene. The scene's frame loop calls the Resume… steps; game code uses
/// Component::StartTask / StopTask instead.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Task task, Component* owner);
    void Stop(const TaskHandle& handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(const TaskHandle& handle) const;
    std::size_t RunningCount() const { return runningCount; }

    /// After Update: tasks waiting for the next frame or for seconds that have elapsed.
    void ResumeAfterUpdate(std::uint64_t frame, double gameTime);
    /// After drawing: tasks waiting for the end of the frame.
    void ResumeEndOfFrame(std::uint64_t frame);

    // Used by the awaiters.
    void Wait(std::uint32_t slot, WaitKind kind, double wakeTime);
    void SetPhase(std::uint64_t frame, bool inEndOfFrame) {
        currentFrame = frame;
        endOfFramePhase = inEndOfFrame;
    }
    double GameTimeNow() const;

private:
    struct Slot {
        Task::Handle coroutine;
        Component* owner = nullptr;
        std::uint32_t id = 0; // 0 = free
        WaitKind wait = WaitKind::None;
        std::uint64_t waitFrame = 0;
        std::uint64_t waitSequence = 0;
        double wakeTime = 0;
        bool waitBegunInEnd = false;
        bool stopRequested = false;
        bool executing = false;
        bool counted = false; // counted in its owner's ownedTasks (until it ends or is stopped)
    };
    struct ReadyTask {
        std::uint32_t slot;
        std::uint32_t id;
        std::uint64_t sequence;
    };
    void Step(std::uint32_t slot);
    /// Logs an exception that ended a task of `owner` (may be null).
    static void Report(const Component* owner, const std::exception_ptr& error);
    void Destroy(std::uint32_t slot);
    void RequestStop(std::uint32_t slot);
    /// Takes the task out of its owner's count of tasks, once.
    void Uncount(Slot& slot);
    void ResumeReady(bool endOfFrame, std::uint64_t frame, double gameTime);
    /// Sets a slot's wait, keeping `waiting` true.
    void SetWait(Slot& slot, WaitKind kind);

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<ReadyTask> ready; // scratch, kept to avoid allocating each frame
    std::uint32_t nextId = 1;
    std::uint64_t nextSequence = 1;
    std::uint64_t currentFrame = 0;
    bool endOfFramePhase = false;
    std::size_t runningCount = 0;
    // The tasks waiting in each way (indexed by WaitKind; the None entry is not kept), so that a phase
    // with no task waiting for it looks through no slot.
    std::array<std::ptrdiff_t, 4> waiting{};
};

namespace Detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
} // namespace Detail

/// Resume in the next frame, after Update.
inline Detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0f};
}
/// Resume once `seconds` of scaled game time have passed (in a later frame, after Update).
inline Detail::WaitAwaiter Seconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
/// Resume at the end of this frame, after drawing.
inline Detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0f};
}

} // namespace Engine
