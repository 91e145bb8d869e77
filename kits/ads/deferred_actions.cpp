/*
 * Queues actions and releases them in a later RunDue, sorting the queue into due and waiting
 * before running anything.
 */
#include "kits/ads/deferred_actions.h"

#include <utility>

#include "engine/core/error_boundary.h"

namespace kits {

void DeferredActions::Post(std::function<void()> action, int frame, double notBefore) {
    entries_.push_back(Entry{std::move(action), frame, notBefore});
}

void DeferredActions::RunDue(int frame, double now) {
    std::vector<std::function<void()>> due;
    std::vector<Entry> waiting;
    for (Entry& entry : entries_) {
        // An action posted in frame 10 stays queued in RunDue(10, ...) and can run from frame 11.
        if (entry.frame < frame && entry.notBefore <= now) {
            due.push_back(std::move(entry.action));
        } else {
            waiting.push_back(std::move(entry));
        }
    }
    // The queue is settled before any action runs, so an action may call Post without disturbing
    // the loop below.
    entries_ = std::move(waiting);
    for (auto& action : due) engine::RunGuarded(action, [] { return "ads: deferred action"; });
}

}  // namespace kits
