/*
 * Clamps the share of time, then bends it along a curve: a quarter of the time gives 0.0625 with
 * EaseIn, 0.4375 with EaseOut.
 */
#include "kits/cutscene/cutscene_ease.h"

#include <algorithm>

namespace kits {

float ApplyEase(CutsceneEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case CutsceneEase::Linear:
            return t;
        case CutsceneEase::EaseIn:
            return t * t;
        case CutsceneEase::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case CutsceneEase::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

}  // namespace kits
