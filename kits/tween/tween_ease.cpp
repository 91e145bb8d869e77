/*
 * Bends a tween's even progress into a curve: 0.25 becomes 0.4375 with EaseOut and 0.15625 with
 * EaseInOut.
 */
#include "kits/tween/tween_ease.h"

namespace kits {

float Eased(TweenEase ease, float t) {
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case TweenEase::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace kits
