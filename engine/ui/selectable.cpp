/*
 * Works out whether a widget takes input and which tint it shows. Nothing is cached: CurrentTint
 * asks IsInteractable and IsPressed on each call, and the pressed state comes from UiSystem.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor);
    t.Field("pressedColor", &ColorBlock::pressedColor);
    t.Field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const {
    // The widget's own flag can only narrow what the base check allows.
    return interactable && PointerTarget::IsInteractable();
}

bool Selectable::IsPressed() const {
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    return ui && ui->IsHeldByAnyPointer(*this);
}

Image* Selectable::TargetGraphic() const {
    // An assigned graphic wins over the Image on this object.
    if (Image* image = targetGraphic.Get()) return image;
    return GetComponent<Image>();
}

Color Selectable::CurrentTint() const {
    if (transition == SelectableTransition::None) return {1.0f, 1.0f, 1.0f, 1.0f};
    // Tested before the press, so a widget switched off while held shows the disabled colour.
    if (!IsInteractable()) return colors.disabledColor;
    return IsPressed() ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine
