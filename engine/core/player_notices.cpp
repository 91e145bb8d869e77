/*
 * Queues texts by topic; TakePending empties the queue but not topics_, so a shown topic stays
 * dropped.
 */
#include "engine/core/player_notices.h"

#include <utility>

namespace engine {

void PlayerNotices::Post(std::string_view topic, std::string text) {
    if (!topics_.emplace(topic).second) return;
    pending_.push_back(std::move(text));
}

std::vector<std::string> PlayerNotices::TakePending() {
    return std::exchange(pending_, {});
}

}  // namespace engine
