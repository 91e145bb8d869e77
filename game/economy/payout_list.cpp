/*
 * Keeps pending payouts in the order they were added, each with an id and a reference to its
 * owner. RunAll moves the whole list into a local first, so payouts can change entries_ without
 * disturbing the loop.
 */
#include "game/economy/payout_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/error_boundary.h"
#include "engine/core/log.h"

namespace game {

PayoutList::Id PayoutList::Add(engine::Component& owner, std::function<void()> payout) {
    // Ids start at 1, so 0 never names an entry.
    entries_.push_back(Entry{++lastId_, engine::Ref<engine::Component>(&owner), std::move(payout)});
    return lastId_;
}

void PayoutList::Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool PayoutList::Contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id; });
}

void PayoutList::RunAll() {
    std::vector<Entry> due = std::exchange(entries_, {});
    for (Entry& entry : due) {
        engine::Component* owner = entry.owner.Get();
        // Checked just before each payout, so an owner destroyed by an earlier payout is noticed
        // too.
        if (!owner || owner->IsDestroyed() || owner->GetGameObject().IsDestroyed()) {
            engine::LogWarning(
                "a pending reward was dropped: the screen that asked for it is gone");
            continue;
        }
        engine::RunGuarded(entry.payout, [owner] { return owner->Describe() + ": reward payout"; });
    }
}

}  // namespace game
