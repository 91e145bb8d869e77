// The ordered list of payouts waiting for a rewarded video: screens append the reward they
// promised before asking for a video, and the next earned reward runs them all once, in order.
// Each payout is tied to the component that appended it, so a payout whose screen has gone (the
// scene was left while a video was closed early) is dropped instead of running on a dead screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PayoutList {
  public:
    using Id = uint64_t;

    // Appends `payout`; the id lets the payout (or its screen) take it out again.
    Id Add(engine::Component& owner, std::function<void()> payout);
    // Takes one pending payout out; an id already run or removed is ignored.
    void Remove(Id id);

    bool Empty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    bool Contains(Id id) const;

    // Empties the list first, then runs what it held in order, each payout in the error boundary.
    // A payout may remove itself or append a new one while this runs: the new one waits for the
    // next reward. Payouts whose owner is gone are skipped with a warning.
    void RunAll();

  private:
    struct Entry {
        Id id;
        engine::Ref<engine::Component> owner;
        std::function<void()> payout;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace game
