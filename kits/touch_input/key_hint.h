// A small key label on an on-screen button ("Space", "LMB"), shown while the player uses a
// keyboard and mouse (and before any input on a machine without a touch screen), hidden for
// touch and game controllers. The key comes from the bindings data asset; without an entry
// there the hint shows its defaultKey.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace kits {

class KeyHint : public engine::Component {
  public:
    // The input button the key presses ("Jump").
    std::string buttonName;
    // A key name of the input model ("Space", "Mouse0").
    std::string defaultKey;
    // The chip shown and hidden (holds the label); the label gets the key's short name.
    engine::Ref<engine::Object> hint;
    engine::Ref<engine::Text> label;

    static void Reflect(engine::TypeBuilder<KeyHint>& t);

    void Start() override;
    void Update() override;

    // The text the label shows: the first bound key, else the default key.
    const std::string& ShownKey() const { return shown_; }

  private:
    bool WantsHint() const;

    std::string shown_;
};

}  // namespace kits
