#include "engine/core/Task.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

bool TaskHandle::IsRunning() const {
    return scheduler && scheduler->IsRunning(*this);
}

TaskScheduler::TaskScheduler() {
    slots.reserve(64);
    ready.reserve(64);
}

TaskScheduler::~TaskScheduler() {
    StopAll();
}

double TaskScheduler::GameTimeNow() const {
    return Time::GameTime();
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    Task::Handle coroutine = task.Release();
    if (!coroutine)
        return {};
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        // Room for every slot to be free again, so that a task ending later (in a frame that starts none)
        // never grows the list.
        freeSlots.reserve(slots.capacity());
    }
    Slot& slot = slots[index];
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.id = nextId++;
    if (nextId == 0)
        nextId = 1;
    SetWait(slot, WaitKind::None);
    slot.stopRequested = false;
    slot.counted = owner != nullptr;
    if (owner)
        ++owner->ownedTasks.value;
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = index;
    ++runningCount;
    TaskHandle handle(this, index, slot.id);
    Step(index);
    return handle;
}

bool TaskScheduler::IsRunning(const TaskHandle& handle) const {
    return handle.scheduler == this && handle.slot < slots.size() && slots[handle.slot].id == handle.id &&
           !slots[handle.slot].stopRequested;
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    if (!IsRunning(handle))
        return;
    RequestStop(handle.slot);
}

void TaskScheduler::Uncount(Slot& slot) {
    if (!slot.counted)
        return;
    slot.counted = false;
    --slot.owner->ownedTasks.value;
}

void TaskScheduler::RequestStop(std::uint32_t index) {
    // Stopped now, even while it runs: its owner may be gone before its current step returns.
    Uncount(slots[index]);
    if (slots[index].executing)
        slots[index].stopRequested = true; // destroyed once its current step returns
    else
        Destroy(index);
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
    if (!owner) {
        for (std::uint32_t i = 0; i < slots.size(); ++i)
            if (slots[i].id != 0 && !slots[i].owner)
                RequestStop(i);
        return;
    }
    // Most components own no task; one that does has them stopped in slot order, as before.
    for (std::uint32_t i = 0; i < slots.size() && owner->ownedTasks.value > 0; ++i) {
        if (slots[i].id == 0 || slots[i].owner != owner || !slots[i].counted)
            continue;
        RequestStop(i);
    }
}

void TaskScheduler::StopAll() {
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].id != 0)
            RequestStop(i);
}

void TaskScheduler::Destroy(std::uint32_t index) {
    Slot& slot = slots[index];
    Uncount(slot);
    Task::Handle coroutine = slot.coroutine;
    SetWait(slot, WaitKind::None);
    slot = Slot{};
    freeSlots.push_back(index);
    --runningCount;
    if (coroutine)
        coroutine.destroy();
}

void TaskScheduler::Step(std::uint32_t index) {
    Task::Handle coroutine = slots[index].coroutine;
    SetWait(slots[index], WaitKind::None);
    slots[index].executing = true;
    coroutine.resume();
    Slot& slot = slots[index];
    slot.executing = false;
    std::exception_ptr error = coroutine.promise().error;
    if (coroutine.done() || slot.stopRequested || slot.wait == WaitKind::None) {
        const Component* owner = slot.owner;
        Destroy(index);
        if (error)
            Report(owner, error);
    }
}

void TaskScheduler::Report(const Component* owner, const std::exception_ptr& error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        what = exception.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    std::string where = "A frame task";
    if (owner && owner->IsAlive())
        where += std::string(" of ") + owner->TypeName() + " on '" + owner->GetGameObject().Name() + "'";
    Log::Error(where + " ended with an error: " + what + ".");
}

void TaskScheduler::Wait(std::uint32_t index, WaitKind kind, double wakeTime) {
    Slot& slot = slots[index];
    SetWait(slot, kind);
    slot.wakeTime = wakeTime;
    slot.waitFrame = currentFrame;
    slot.waitBegunInEnd = endOfFramePhase;
    slot.waitSequence = nextSequence++;
}

void TaskScheduler::SetWait(Slot& slot, WaitKind kind) {
    waiting[static_cast<std::size_t>(slot.wait)] -= 1;
    waiting[static_cast<std::size_t>(kind)] += 1;
    slot.wait = kind;
}

void TaskScheduler::ResumeAfterUpdate(std::uint64_t frame, double gameTime) {
    SetPhase(frame, false);
    // Most frames have tasks waiting after Update; a scene without any looks through no slot.
    if (waiting[static_cast<std::size_t>(WaitKind::NextFrame)] +
            waiting[static_cast<std::size_t>(WaitKind::Seconds)] >
        0)
        ResumeReady(false, frame, gameTime);
}

void TaskScheduler::ResumeEndOfFrame(std::uint64_t frame) {
    SetPhase(frame, true);
    // Few tasks ever wait for the end of a frame: most frames have none to look for.
    if (waiting[static_cast<std::size_t>(WaitKind::EndOfFrame)] > 0)
        ResumeReady(true, frame, 0.0);
    SetPhase(frame, false);
}

void TaskScheduler::ResumeReady(bool endOfFrame, std::uint64_t frame, double gameTime) {
    // Tolerates the rounding of a game time summed from many frame steps.
    constexpr double timeTolerance = 1e-7;
    ready.clear();
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (slot.id == 0 || slot.stopRequested)
            continue;
        bool due = false;
        switch (slot.wait) {
        case WaitKind::NextFrame:
            due = !endOfFrame && slot.waitFrame < frame;
            break;
        case WaitKind::Seconds:
            due = !endOfFrame && slot.waitFrame < frame && gameTime + timeTolerance >= slot.wakeTime;
            break;
        case WaitKind::EndOfFrame:
            due = endOfFrame && (slot.waitFrame < frame || !slot.waitBegunInEnd);
            break;
        case WaitKind::None:
            break;
        }
        if (due)
            ready.push_back({i, slot.id, slot.waitSequence});
    }
    std::sort(ready.begin(), ready.end(),
              [](const ReadyTask& a, const ReadyTask& b) { return a.sequence < b.sequence; });
    // Index loop: a step may start tasks, but those wait for a later phase and are not in `ready`.
    for (std::size_t k = 0; k < ready.size(); ++k) {
        const ReadyTask task = ready[k];
        if (slots[task.slot].id != task.id || slots[task.slot].stopRequested)
            continue; // stopped by a task that ran before it
        Step(task.slot);
    }
}

void Detail::WaitAwaiter::await_suspend(Task::Handle h) const {
    auto& promise = h.promise();
    const double wake = kind == WaitKind::Seconds ? promise.scheduler->GameTimeNow() + seconds : 0.0;
    promise.scheduler->Wait(promise.slot, kind, wake);
}

} // namespace Engine
