/*
 * Keeps a number inside a range and mirrors it in the fill and handle anchors. Pointer presses and
 * drags become a fraction of the rect's width, then go through SetValue like writes from code.
 * Setters that notify read the old value first, store the normalized one and leave redraw and
 * event to Changed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Property("value", &Slider::GetValue, &Slider::LoadValue);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

float Slider::Normalize(float value) const {
    // Sorted, because minValue may be above maxValue, which makes the slider run backwards.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float v = std::isnan(value) ? low : std::clamp(value, low, high);
    // Rounding can pass a fractional limit: in 0 to 3.5, 3.5 rounds to 4 and is brought back to 3.
    if (wholeNumbers) v = std::clamp(Random::RoundHalfToEven(v), std::ceil(low), std::floor(high));
    return v;
}

float Slider::GetValue() const {
    return Normalize(value_);
}

void Slider::SetValue(float value) {
    float before = GetValue();
    value_ = Normalize(value);
    Changed(before);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Normalize(value);
    UpdateVisuals();
}

void Slider::LoadValue(float value) {
    value_ = value;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    // Also holds for a reversed range: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    return range == 0.0f ? 0.0f : (GetValue() - minValue) / range;
}

void Slider::SetMinValue(float value) {
    // Must be read before the limit changes: with value 3 in 0 to 10, a new minimum of 5 raises
    // the event with 5.
    float before = GetValue();
    minValue = value;
    value_ = Normalize(value_);
    Changed(before);
}

void Slider::SetMaxValue(float value) {
    float before = GetValue();
    maxValue = value;
    value_ = Normalize(value_);
    Changed(before);
}

void Slider::Changed(float before) {
    // Fill and handle move before listeners run.
    UpdateVisuals();
    float after = GetValue();
    if (after != before) onValueChanged.Invoke(after);
}

void Slider::OnEnable() {
    // Normalizes a loaded value against the range without raising an event.
    SetValueWithoutNotify(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    ScreenRect rect = ResolveFrame(GetGameObject()).rect;
    if (rect.w <= 0) return;
    // Clamped, so a drag past either end holds that end's value. With rect.x 100 and width 200, a
    // pointer at 150 gives 0.25.
    float t = std::clamp((event.position.x - rect.x) / rect.w, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

}  // namespace engine
