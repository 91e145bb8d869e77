/*
 * Fills the reflection registry with the UI's enums, the ColorBlock struct and the components,
 * each under a text name. Enums and the struct go in ahead of the components, and Graphic and
 * Selectable ahead of the types that name them as their base.
 */
#include "engine/ui/ui_types.h"

#include "engine/reflection/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterUiTypes() {
    // Values run row by row, three to a row, so value / 3 is the row and value % 3 the column: 5
    // is row 1, column 2, MiddleRight.
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    RegisterEnum<ImageType>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    RegisterEnum<SelectableTransition>("SelectableTransition", {{"None", 0}, {"ColorTint", 1}});
    RegisterStruct<ColorBlock>("ColorBlock");

    // Scene files use these strings, so after a rename, data holding the old name no longer
    // matches.
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    // The bases carry the shared fields and let lookups by type find every widget.
    RegisterComponent<Graphic>("Graphic");
    // The second template argument is the registered base.
    RegisterComponent<Text, Graphic>("Text");
    RegisterComponent<Image, Graphic>("Image");
    RegisterComponent<RawImage, Graphic>("RawImage");
    RegisterComponent<Selectable>("Selectable");
    RegisterComponent<Button, Selectable>("Button");
    RegisterComponent<Toggle, Selectable>("Toggle");
    RegisterComponent<Slider, Selectable>("Slider");
    RegisterComponent<Dropdown, Selectable>("Dropdown");
    RegisterComponent<InputField, Selectable>("InputField");
    // Registered without a base, unlike the Selectable widgets above.
    RegisterComponent<ScrollRect>("ScrollRect");
}

}  // namespace engine
