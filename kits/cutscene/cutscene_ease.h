// How a cut scene camera speeds up and slows down between two of its points.
#pragma once

namespace kits {

enum class CutsceneEase {
    Linear,
    EaseIn,     // starts slow, arrives at full speed
    EaseOut,    // starts at full speed, settles into the point
    EaseInOut,  // slow at both ends: the usual glide between two framings
};

// The eased share of the way for `t`, the share of the time (clamped to 0..1).
float ApplyEase(CutsceneEase ease, float t);

}  // namespace kits
