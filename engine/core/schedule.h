// Scheduled calls (Invoke / InvokeRepeating): run in the frame's scheduled-call pass once their
// scaled due time is reached. They keep running while their object is inactive and end with
// their component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

struct ScheduleHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ScheduleHandle&) const = default;
};

class Scheduler {
  public:
    // interval < 0: call once. A repeating call runs at most once per pass.
    ScheduleHandle Add(Component& owner, std::function<void()> call, double due, double interval,
                       std::string name);
    void Cancel(ScheduleHandle handle);
    void CancelAll(const Component& owner);
    void Cancel(const Component& owner, std::string_view name);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    bool IsScheduled(ScheduleHandle handle) const;
    size_t Count() const;

    // Calls everything due at `now`, each inside the error boundary.
    void Run(double now);
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::function<void()> call;
        double due;
        double interval;
        std::string name;
        bool cancelled = false;
    };

    // Entries are boxed so a call that schedules or cancels others never moves the one running.
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    int running_ = 0;
};

}  // namespace engine
