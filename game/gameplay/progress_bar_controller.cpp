#include "game/gameplay/progress_bar_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

void ProgressBarController::Reflect(engine::TypeBuilder<ProgressBarController>& t) {
    t.Field("progressbar", &ProgressBarController::progressbar);
    t.Field("progressValue", &ProgressBarController::progressValue);
    // ValueChange takes two numbers, which scene lists cannot pass; code calls it.
    t.Method("ProgressComplete", &ProgressBarController::ProgressComplete);
}

void ProgressBarController::ValueChange(int value, int totalvalue) {
    // Nothing to measure against: an empty bar rather than a fill of infinity or NaN.
    if (totalvalue == 0) {
        engine::LogWarning("{}: progress of {} out of a total of 0", Describe(), value);
        progressbar->SetFillAmount(0);
        progressValue->text = "0%";
        return;
    }
    const float fraction = static_cast<float>(value) / static_cast<float>(totalvalue);
    progressbar->SetFillAmount(fraction);
    // fmt's plain float form is the shortest that reads back the same: 25, 12.5, 33.333336.
    progressValue->text = fmt::format("{}%", fraction * 100);
}

void ProgressBarController::ProgressComplete() {
    progressbar->SetFillAmount(1);
    progressValue->text = "100%";
}

}  // namespace game
