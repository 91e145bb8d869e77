/*
 * Shows a panel with one row per ad adapter and the configured test device ids. Open stores the
 * dismissal callback, activates the panel and rebuilds its rows from the list it is given;
 * OnClick_Close hides the panel and then fires the callback. The row container and both text
 * fields are optional, and a part that is not set is skipped.
 */
#include "kits/ads/mediation_test_overlay.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace kits {

void MediationTestOverlay::Reflect(engine::TypeBuilder<MediationTestOverlay>& t) {
    t.Field("rows", &MediationTestOverlay::rows);
    t.Field("devicesText", &MediationTestOverlay::devicesText);
    t.Field("emptyText", &MediationTestOverlay::emptyText);
    t.Field("rowHeight", &MediationTestOverlay::rowHeight);
    t.Field("fontSize", &MediationTestOverlay::fontSize);
    t.Field("nameColor", &MediationTestOverlay::nameColor);
    t.Field("readyColor", &MediationTestOverlay::readyColor);
    t.Field("notReadyColor", &MediationTestOverlay::notReadyColor);
    t.Method("OnClick_Close", &MediationTestOverlay::OnClick_Close);
}

void MediationTestOverlay::Open(const std::vector<AdapterStatus>& adapters,
                                const RequestConfiguration& requests,
                                std::function<void()> onDismissed) {
    onDismissed_ = std::move(onDismissed);
    open_ = true;
    GetGameObject().SetActive(true);
    if (rows) {
        // The loop runs over a local copy, so destroying a row cannot disturb it. The old rows go
        // first because the new ones reuse the names Adapter0, Adapter1 and so on under the same
        // parent.
        const std::vector<engine::Object*> old = rows->Children();
        for (engine::Object* row : old) GetWorld().DestroyImmediate(*row);
        for (size_t i = 0; i < adapters.size(); ++i) BuildRow(adapters[i], static_cast<int>(i));
    }
    if (emptyText) emptyText->GetGameObject().SetActive(adapters.empty());
    if (devicesText) {
        devicesText->text =
            requests.testDeviceIds.empty()
                ? std::string("No test devices")
                : fmt::format("Test devices: {}", fmt::join(requests.testDeviceIds, ", "));
    }
}

void MediationTestOverlay::OnClick_Close() {
    // A repeated press, or one before Open, stops here and fires no callback.
    if (!open_) return;
    open_ = false;
    GetGameObject().SetActive(false);
    // The member is emptied before the call, so the callback runs at most once per Open. It may
    // also call Open itself, since the new callback is stored after the old one was taken out. An
    // empty callback is skipped.
    if (auto dismissed = std::exchange(onDismissed_, {})) dismissed();
}

void MediationTestOverlay::BuildRow(const AdapterStatus& adapter, int index) {
    const bool ready = adapter.state == AdapterState::Ready;
    engine::World& world = GetWorld();
    engine::Object& row = world.CreateObject(fmt::format("Adapter{}", index), rows.Get());
    auto& rowRect = row.AddComponent<engine::RectTransform>();
    // The row spans its parent's width and hangs from the top edge, one rowHeight lower per index.
    // With a rowHeight of 50, index 2 sits at -100 and is 44 high, which leaves a gap of 6 before
    // the next row.
    rowRect.anchorMin = {0, 1};
    rowRect.anchorMax = {1, 1};
    rowRect.pivot = {0.5f, 1};
    rowRect.anchoredPosition = {0, -rowHeight * static_cast<float>(index)};
    rowRect.sizeDelta = {0, rowHeight - 6};
    auto& band = row.AddComponent<engine::Image>();
    // Even rows get the stronger tint, so neighbouring rows stay distinguishable.
    band.color = {0, 0, 0, index % 2 == 0 ? 0.28f : 0.16f};
    band.raycastTarget = false;

    // Builds one text cell as a child of the row. The anchors set its share of the row, and the
    // sizeDelta makes it 24 narrower than that share, which keeps the text off the edges.
    auto label = [&](const char* name, std::string text, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     engine::TextAnchor alignment, engine::Color color) {
        engine::Object& object = world.CreateObject(name, &row);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.sizeDelta = {-24, 0};
        auto& t = object.AddComponent<engine::Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.alignment = alignment;
        t.color = color;
    };
    // The name takes the left 60 percent and the state the remaining 40; both spans meet at 0.6,
    // so a change to one needs the same change in the other.
    label("Name", adapter.name, {0, 0}, {0.6f, 1}, engine::TextAnchor::MiddleLeft, nameColor);
    label("State", ready ? "READY" : "NOT READY", {0.6f, 0}, {1, 1},
          engine::TextAnchor::MiddleRight, ready ? readyColor : notReadyColor);
}

}  // namespace kits
