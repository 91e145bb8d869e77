// Steps the world's routines: each routine is a stack of coroutine frames (the outer routine and
// the nested ones it awaits); the innermost frame's wait decides when the stack moves on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Component;

class RoutineRunner {
  public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the first step now, up to the routine's first wait.
    RoutineHandle Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // One pass: resumes every routine whose wait is over (at most once per frame each).
    void Run(const Time& time);
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::vector<std::coroutine_handle<Routine::promise_type>> frames;
        int lastStepFrame = -1;
        bool running = false;
        bool stopped = false;
    };

    void StepEntry(Entry& entry, const Time& time);
    bool WaitIsOver(Entry& entry, const Time& time);
    static void DestroyFrames(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
