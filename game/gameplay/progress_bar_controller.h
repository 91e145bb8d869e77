// A progress bar with its percentage written beside it, for long runs such as filling the
// language tables.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ProgressBarController : public engine::Component {
  public:
    // A radial or filled image.
    engine::Ref<engine::Image> progressbar;
    engine::Ref<engine::Text> progressValue;

    static void Reflect(engine::TypeBuilder<ProgressBarController>& t);

    // `value` of `totalvalue` done: 1 of 4 fills a quarter and reads "25%".
    void ValueChange(int value, int totalvalue);
    void ProgressComplete();
};

}  // namespace game
