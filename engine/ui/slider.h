#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging across the
// slider's rect (left is minValue). The value always reads clamped, and rounded (halves to
// even) when wholeNumbers is set. Every change raises onValueChanged with the new value.

#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/value_event.h"

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Optional visuals kept in step with the value: the fill stretches from the left edge to the
    // value, the handle's anchors sit at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueEvent<float> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);

    float GetValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float NormalizedValue() const;
    // Range limits that clamp the current value at once, raising onValueChanged if it moved.
    void SetMinValue(float value);
    void SetMaxValue(float value);

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

  private:
    float Normalize(float value) const;
    // Scene data may give the value before the range, so loading stores it as written; the
    // fill and handle follow at once, so a write to a live slider shows without an event.
    void LoadValue(float value);
    // Raises onValueChanged when the value now differs from `before`.
    void Changed(float before);
    void SetFromPointer(const PointerEvent& event);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace engine
