// Reveals a UI text one character at a time, in game time, the way dialogue and briefings type
// themselves out. The kit only writes the text; the owner hears each character through
// onCharacter (a typing sound, for instance).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace kits {

class TypewriterText : public engine::Component {
  public:
    // The label written to; empty means the Text on this object.
    engine::Ref<engine::Text> label;
    // Scaled seconds between two characters.
    float timeBetweenCharacters = 0.2f;
    // Called right after each character appears.
    std::function<void()> onCharacter;

    static void Reflect(engine::TypeBuilder<TypewriterText>& t);

    // Stops a reveal in progress, empties the label, waits `startDelay` scaled seconds (none at
    // all when it is 0, so the first character shows at once), then appends `text` one UTF-8
    // code point at a time. Refused (with the engine's warning) while
    // the object is inactive, since routines cannot run there; the label is emptied anyway.
    void StartTexting(std::string text, float startDelay);
    // Halts the reveal; what is shown stays.
    void Stop();
    bool IsTexting() const;

  private:
    engine::Text& Label() const;
    engine::Routine Reveal(std::string text, float startDelay);

    engine::RoutineHandle reveal_;
};

}  // namespace kits
