/*
 * Copies input events into records that own their text, compares such records, and works out how
 * far a recorded run got.
 */
#include "engine/replay/recording.h"

#include <algorithm>

namespace engine {

RecordedEvent RecordedEvent::From(int frame, const InputEvent& event) {
    return {frame,       event.kind,     event.key,  std::string(event.name),
            event.value, event.position, event.delta};
}

bool operator==(const RecordedEvent& a, const RecordedEvent& b) {
    // Bit for bit, so a NaN axis reads back as itself.
    auto same = [](float x, float y) { return x == y || (x != x && y != y); };
    return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.name == b.name &&
           same(a.value, b.value) && a.position == b.position && a.delta == b.delta;
}

// The end record's counter wins, even when late input carries a higher frame. Without one, the
// highest frame in the three lists counts, or 0 if they are empty.
int Recording::LastFrame() const {
    if (end) return end->frames;
    int last = 0;
    for (const RecordedEvent& e : events) last = std::max(last, e.frame);
    for (const RecordedFrameLength& l : frameLengths) last = std::max(last, l.frame);
    for (const RecordedCheck& c : checks) last = std::max(last, c.frame);
    return last;
}

}  // namespace engine
