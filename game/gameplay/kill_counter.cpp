/*
 * SetCounter replaces the label's whole text with the number, so countText must be assigned before
 * the first call.
 */
#include "game/gameplay/kill_counter.h"

#include <string>

namespace game {

void KillCounter::Reflect(engine::TypeBuilder<KillCounter>& t) {
    t.Field("countText", &KillCounter::countText);
    t.Method("SetCounter", &KillCounter::SetCounter);
}

void KillCounter::SetCounter(int value) {
    countText->text = std::to_string(value);
}

}  // namespace game
