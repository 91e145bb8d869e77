/*
 * Registers the fields of the input binding data by name, from the whole set down to single axis
 * sources. The nested types each describe themselves, so a new field needs its own line in its
 * type's Reflect.
 */
#include "kits/controller/input_bindings.h"

namespace kits {

void ButtonBinding::Reflect(engine::TypeBuilder<ButtonBinding>& t) {
    t.Field("action", &ButtonBinding::action);
    t.Field("keys", &ButtonBinding::keys);
    t.Field("buttons", &ButtonBinding::buttons);
}

void AxisSource::Reflect(engine::TypeBuilder<AxisSource>& t) {
    t.Field("axis", &AxisSource::axis);
    t.Field("scale", &AxisSource::scale);
    t.Field("perSecond", &AxisSource::perSecond);
}

void AxisBinding::Reflect(engine::TypeBuilder<AxisBinding>& t) {
    t.Field("action", &AxisBinding::action);
    t.Field("sources", &AxisBinding::sources);
}

void InputBindings::Reflect(engine::TypeBuilder<InputBindings>& t) {
    t.Field("buttons", &InputBindings::buttons);
    t.Field("axes", &InputBindings::axes);
}

}  // namespace kits
