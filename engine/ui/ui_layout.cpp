/*
 * Turns an object's ancestry into a screen rect, a scale and a root canvas. ResolveFrame recurses
 * up to the topmost object, starts there from ScreenFrame and applies ChildFrame once per level on
 * the way back down, so each level has its parent's frame first.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr glm::vec2 kDefaultScreen{1280.0f, 720.0f};

}  // namespace

glm::vec2 ScreenSizeFor(const Object& object, const Canvas* rootCanvas) {
    if (const UiSystem* ui = object.GetWorld().GetSystem<UiSystem>()) {
        if (auto size = ui->GetScreenSize()) return *size;
    }
    return rootCanvas ? rootCanvas->referenceResolution : kDefaultScreen;
}

UiFrame ScreenFrame(const Object& anyObject) {
    glm::vec2 size = ScreenSizeFor(anyObject, nullptr);
    return {{0, 0, size.x, size.y}, 1.0f, nullptr};
}

UiFrame ChildFrame(const UiFrame& parent, const Object& child) {
    // Only the first canvas on the way down sets size and scale; one nested inside it is placed by
    // its RectTransform like any other object.
    if (parent.canvas == nullptr) {
        if (const Canvas* canvas = child.GetComponent<Canvas>()) {
            glm::vec2 size = ScreenSizeFor(child, canvas);
            float scale = canvas->expand
                              ? CanvasExpandScaleFactor(size, canvas->referenceResolution)
                              : CanvasScaleFactor(size, canvas->referenceResolution,
                                                  canvas->matchWidthOrHeight);
            // A root canvas ignores its parent's rect and starts again at the screen origin.
            return {{0, 0, size.x, size.y}, scale, canvas};
        }
    }
    const RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) return parent;
    return {ResolveRect(parent.rect, rect->Layout(), parent.scale), parent.scale, parent.canvas};
}

UiFrame ResolveFrame(const Object& object) {
    const Object* parent = object.GetParent();
    UiFrame parentFrame = parent ? ResolveFrame(*parent) : ScreenFrame(object);
    return ChildFrame(parentFrame, object);
}

}  // namespace engine
