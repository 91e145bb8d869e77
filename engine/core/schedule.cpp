/*
 * Keeps a list of one-shot and repeating calls and fires those that have come due when Run is
 * handed the current time. Cancelling just marks an entry, and the queries pass over marked ones.
 * The list shrinks when the outermost Run ends, or in Clear while no pass is active, so a running
 * call may add, cancel or clear without disturbing the walk.
 */
#include "engine/core/schedule.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/error_boundary.h"

namespace engine {
namespace {

// Due times are sums of frame lengths; this keeps "after 1.5 s" exact on a 1/60 s clock.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ScheduleHandle Scheduler::Add(Component& owner, std::function<void()> call, double due,
                              double interval, std::string name) {
    auto entry = std::make_unique<Entry>(
        Entry{++lastId_, &owner, std::move(call), due, interval, std::move(name)});
    entries_.push_back(std::move(entry));
    return ScheduleHandle{lastId_};
}

void Scheduler::Cancel(ScheduleHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id) e->cancelled = true;
    }
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner) e->cancelled = true;
    }
}

// An empty name here matches entries stored without a name, while IsScheduled takes an empty name
// to mean any call of the owner.
void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == &owner && e->name == name) e->cancelled = true;
    }
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->cancelled && e->owner == &owner && (name.empty() || e->name == name);
    });
}

bool Scheduler::IsScheduled(ScheduleHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->cancelled && e->id == handle.id; });
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->cancelled; }));
}

void Scheduler::Run(double now) {
    ++running_;
    // Calls added while this pass runs wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.due > now + kTimeEpsilon) continue;
        // The entry is marked or moved on before its call runs, so a one-shot call may schedule
        // itself again and a repeating one may cancel itself.
        if (e.interval < 0) {
            e.cancelled = true;
        } else {
            // Counts from the old due time, not from `now`, so late passes add no drift: due 1.0
            // with interval 0.5, run at 1.2, is next due at 1.5.
            e.due += e.interval;
        }
        RunGuarded(e.call, [&] {
            return e.owner->Describe() + "." + (e.name.empty() ? std::string("Invoke") : e.name);
        });
    }
    --running_;
    // A nested Run leaves the erasing to the outermost pass, whose index and count would otherwise
    // no longer fit the list.
    if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

void Scheduler::Clear() {
    if (running_ == 0) {
        entries_.clear();
    } else {
        for (auto& e : entries_) e->cancelled = true;
    }
}

}  // namespace engine
