/*
 * Animates a label's text over time. Play rewinds the clock and shows the start, Update turns the
 * time past the delay into a progress from 0 to 1, and Finish shows the end. ValueAt makes the
 * text for a progress: a running count when both ends are whole numbers, otherwise the end text
 * appearing character by character.
 */
#include "kits/tween/text_tween.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/utf8_text.h"

namespace kits {

namespace {

// The whole text must be the number: "120" and "-5" pass, while "", "12a", "+5", " 7" and values
// too large for long long do not.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Fast at first, settling on the end value, as counters on reward screens do.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void TextTween::Reflect(engine::TypeBuilder<TextTween>& t) {
    t.Field("label", &TextTween::label);
    t.Field("prefix", &TextTween::prefix);
    t.Field("startValue", &TextTween::startValue);
    t.Field("endValue", &TextTween::endValue);
    t.Field("duration", &TextTween::duration);
    t.Field("delay", &TextTween::delay);
    t.Field("ignoreTimeScale", &TextTween::ignoreTimeScale);
    t.Method("Play", &TextTween::Play);
    t.Method("Stop", &TextTween::Stop);
    t.Method("Finish", &TextTween::Finish);
}

std::string TextTween::ValueAt(const std::string& start, const std::string& end, float progress) {
    // Returned as written, so an end such as "007" keeps its zeros, which the count would drop.
    if (progress >= 1) return end;
    progress = std::max(progress, 0.0f);
    std::optional<long long> from = WholeNumber(start);
    std::optional<long long> to = WholeNumber(end);
    if (from && to) {
        double eased = EaseOut(progress);
        // Example: from 0 to 200 at progress 0.5, the eased share is 0.75 and the value 150.
        auto value = *from + std::llround(static_cast<double>(*to - *from) * eased);
        return std::to_string(value);
    }
    auto count = engine::utf8::CountCodePoints(end);
    // A character shows as soon as its share of the time has begun; the slack keeps float
    // progress such as 0.4 × 5 from counting a character early.
    double share = static_cast<double>(count) * progress - 1e-4;
    // Example: of 5 characters, progress 0.4 gives 1.9999 and shows 2, while 0.41 gives about 2.05
    // and shows 3. At progress 0 the share is negative and is raised to 0.
    auto shown = static_cast<std::size_t>(std::ceil(std::max(share, 0.0)));
    return std::string(engine::utf8::FirstCodePoints(end, shown));
}

engine::Text& TextTween::Label() const {
    if (engine::Text* own = label.Get()) return *own;
    if (engine::Text* here = GetComponent<engine::Text>()) return *here;
    throw engine::SetupError("no Text to write to");
}

void TextTween::OnEnable() {
    // Every enable starts the tween over from the beginning.
    Play();
}

void TextTween::Play() {
    elapsed_ = 0;
    playing_ = true;
    Show(0);
    // With nothing to wait for, the end is shown within this call and not an update later.
    if (delay <= 0 && duration <= 0) Finish();
}

void TextTween::Stop() {
    // The text stays as it last was. The tween cannot be resumed from here; Play starts it over.
    playing_ = false;
}

void TextTween::Finish() {
    playing_ = false;
    Show(1);
}

void TextTween::Update() {
    if (!playing_) return;
    const engine::Time& time = GetWorld().GetTime();
    elapsed_ += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    // Example: delay 0.5, duration 2 and 1.5 elapsed leave 1 running, a progress of 0.5. Until the
    // delay is over, the text from Play stays.
    float running = elapsed_ - std::max(delay, 0.0f);
    if (running < 0) return;
    // Testing duration first also keeps the division below from ever seeing zero.
    if (duration <= 0 || running >= duration) {
        Finish();
        return;
    }
    Show(running / duration);
}

void TextTween::Show(float progress) {
    // The prefix stays outside the tween, so it is shown in full from the start.
    Label().text = prefix + ValueAt(startValue, endValue, progress);
}

}  // namespace kits
