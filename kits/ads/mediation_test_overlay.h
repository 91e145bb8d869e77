// The mediation test tool on desktop: a window listing every adapter the ads layer set up and
// whether it is ready, the test devices of the request configuration, and a close button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "kits/ads/initialization_status.h"
#include "kits/ads/request_configuration.h"

namespace kits {

class MediationTestOverlay : public engine::Component {
  public:
    // Rows are made under this object, one per adapter, top down.
    engine::Ref<engine::Object> rows;
    engine::Ref<engine::Text> devicesText;
    engine::Ref<engine::Text> emptyText;
    float rowHeight = 58;
    int fontSize = 26;
    engine::Color nameColor{0.95f, 0.92f, 0.85f, 1};
    engine::Color readyColor{0.55f, 0.82f, 0.45f, 1};
    engine::Color notReadyColor{0.9f, 0.4f, 0.32f, 1};

    static void Reflect(engine::TypeBuilder<MediationTestOverlay>& t);

    void Open(const std::vector<AdapterStatus>& adapters, const RequestConfiguration& requests,
              std::function<void()> onDismissed);
    bool IsOpen() const { return open_; }

    // The close button.
    void OnClick_Close();

  private:
    void BuildRow(const AdapterStatus& adapter, int index);

    std::function<void()> onDismissed_;
    bool open_ = false;
};

}  // namespace kits
