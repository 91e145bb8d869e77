/*
 * Drives each started routine as an Entry holding a stack of coroutine frames, innermost last.
 * Start runs the first step; after that, Run asks WaitIsOver about the innermost frame and lets
 * StepEntry resume it until it waits again or the stack is empty. Stopping only sets a flag on an
 * entry whose code is executing, and frees its frames at once otherwise. Entries leave the list
 * only through Compact, which waits until no pass is active, so Run's indices and references stay
 * good.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/error_boundary.h"

namespace engine {
namespace {

// Makes up for rounding in summed frame times: at 10.4999995 a deadline of 10.5 already counts as
// reached.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineRunner::~RoutineRunner() {
    // The frames are bare coroutine handles, which the vector would drop without destroying.
    Clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, const Time& time) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->owner = &owner;
    entry->frames.push_back(routine.Release());
    // Makes a Run in the same frame skip this entry, so its first wait lasts at least until the
    // next frame.
    entry->lastStepFrame = time.frameCount;
    // The Entry lives on the heap, so this reference holds even if the first step starts more
    // routines and entries_ reallocates.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{started.id};
    StepEntry(started, time);
    return handle;
}

void RoutineRunner::DestroyFrames(Entry& entry) {
    while (!entry.frames.empty()) {
        auto frame = entry.frames.back();
        RoutineWait& wait = frame.promise().wait;
        // A routine that stops itself and then awaits a nested one leaves that child here, not yet
        // in frames; it has to be destroyed separately.
        if (wait.kind == RoutineWait::Kind::Child && wait.child) {
            std::exchange(wait.child, {}).destroy();
        }
        frame.destroy();
        entry.frames.pop_back();
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id != handle.id || e->stopped) continue;
        e->stopped = true;
        // A routine that stops itself is still on the stack: StepEntry frees it afterwards.
        if (!e->running) DestroyFrames(*e);
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner != &owner || e->stopped) continue;
        e->stopped = true;
        if (!e->running) DestroyFrames(*e);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::StepEntry(Entry& entry, const Time& time) {
    using Handle = Routine::Handle;
    while (!entry.stopped && !entry.frames.empty()) {
        Handle frame = entry.frames.back();
        entry.running = true;
        frame.resume();
        entry.running = false;
        if (entry.stopped) break;
        if (frame.done()) {
            // The error lives in the promise, so it is copied out before the frame is destroyed.
            std::exception_ptr error = frame.promise().error;
            frame.destroy();
            entry.frames.pop_back();
            if (error) {
                RunGuarded([&] { std::rethrow_exception(error); },
                           [&] { return entry.owner->Describe() + ".routine"; });
                // An error in a nested routine ends the whole stack; the routines awaiting it are
                // not resumed.
                entry.stopped = true;
            }
            // Otherwise the awaiting routine, if any, goes on at once.
            continue;
        }
        RoutineWait& wait = frame.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child) {
            // The nested routine's first step runs now, like any started routine.
            entry.frames.push_back(Handle::from_address(std::exchange(wait.child, {}).address()));
            continue;
        }
        // The duration counts from the step that reached the wait: 0.5 seconds asked for at time
        // 10 gives a deadline of 10.5. Even a wait of 0 ends this step.
        if (wait.kind == RoutineWait::Kind::Seconds) wait.deadline = time.time + wait.seconds;
        if (wait.kind == RoutineWait::Kind::RealSeconds) {
            wait.deadline = time.unscaledTime + wait.seconds;
        }
        break;
    }
    if (entry.frames.empty()) entry.stopped = true;
    if (entry.stopped) DestroyFrames(entry);
}

bool RoutineRunner::WaitIsOver(Entry& entry, const Time& time) {
    RoutineWait& wait = entry.frames.back().promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
        // Run has already skipped entries stepped in this frame, so a NextFrame wait needs no
        // further test.
        case RoutineWait::Kind::Child:
            return true;
        case RoutineWait::Kind::Seconds:
            return time.time + kTimeEpsilon >= wait.deadline;
        case RoutineWait::Kind::RealSeconds:
            return time.unscaledTime + kTimeEpsilon >= wait.deadline;
        case RoutineWait::Kind::Operation:
            return !wait.operation || wait.operation->isDone;
        case RoutineWait::Kind::Until: {
            bool over = false;
            // The condition is stored in the frame's own promise. If it stops its routine, the
            // flag keeps Stop from destroying the function while it executes; the frames are freed
            // below.
            entry.running = true;
            const bool ok = RunGuarded([&] { over = !wait.until || wait.until(); },
                                       [&] { return entry.owner->Describe() + ".routine"; });
            entry.running = false;
            if (!ok) entry.stopped = true;
            if (entry.stopped) {
                DestroyFrames(entry);
                return false;
            }
            return over;
        }
    }
    return true;
}

void RoutineRunner::Run(const Time& time) {
    ++passDepth_;
    // Routines started during this pass already ran their first step.
    const size_t count = entries_.size();
    // Goes by index because a step may append entries, which would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.lastStepFrame == time.frameCount) continue;
        if (!WaitIsOver(e, time)) continue;
        // Set before the step, so that a nested Run in the same frame does not resume a routine
        // that is still executing.
        e.lastStepFrame = time.frameCount;
        StepEntry(e, time);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineRunner::Compact() {
    // A running entry stays, since StepEntry or WaitIsOver still holds a reference to it.
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) {
        e->stopped = true;
        if (!e->running) DestroyFrames(*e);
    }
    if (passDepth_ == 0) Compact();
}

}  // namespace engine
