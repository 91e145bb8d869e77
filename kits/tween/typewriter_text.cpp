/*
 * Types text into a label from a coroutine. StartTexting ends any running reveal, clears the label
 * and starts Reveal, whose handle in reveal_ is what Stop and IsTexting work on.
 */
#include "kits/tween/typewriter_text.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/utf8_text.h"

namespace kits {

void TypewriterText::Reflect(engine::TypeBuilder<TypewriterText>& t) {
    t.Field("label", &TypewriterText::label);
    t.Field("timeBetweenCharacters", &TypewriterText::timeBetweenCharacters);
    t.Method("Stop", &TypewriterText::Stop);
}

void TypewriterText::StartTexting(std::string text, float startDelay) {
    // Otherwise the old routine would go on appending its text among the new.
    Stop();
    Label().text.clear();
    reveal_ = StartCoroutine(Reveal(std::move(text), startDelay));
}

void TypewriterText::Stop() {
    if (reveal_) StopCoroutine(reveal_);
    reveal_ = {};
}

bool TypewriterText::IsTexting() const {
    return reveal_ && GetWorld().IsRoutineRunning(reveal_);
}

engine::Text& TypewriterText::Label() const {
    if (engine::Text* own = label.Get()) return *own;
    if (engine::Text* here = GetComponent<engine::Text>()) return *here;
    throw engine::SetupError("no Text to write to");
}

// Takes the string by value so the coroutine keeps its own text across the waits.
engine::Routine TypewriterText::Reveal(std::string text, float startDelay) {
    if (startDelay > 0) co_await engine::WaitForSeconds{startDelay};
    std::size_t at = 0;
    while (at < text.size()) {
        // Counted in bytes: "é" takes two, and both go in at once so the label holds no half
        // character.
        std::size_t length = engine::utf8::SequenceLength(text, at);
        Label().text.append(text, at, length);
        at += length;
        if (onCharacter) onCharacter();
        // No wait follows the last character, so the reveal ends with it.
        if (at < text.size()) co_await engine::WaitForSeconds{timeBetweenCharacters};
    }
}

}  // namespace kits
