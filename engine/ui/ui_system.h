#pragma once
// The UI's one pointer path and its draw order. The frontend's mouse and touch, and the
// automation runner's click, all come through PointerDown / PointerUp / Click / Drag / Scroll,
// so a test that clicks a button exercises exactly what a player's tap does.
//
// Order: canvases by sortingOrder (higher on top; equal orders keep hierarchy order), then
// within a canvas depth-first hierarchy order with later siblings on top. A press goes to the
// topmost raycast target graphic under the point (active in the hierarchy, enabled, with
// raycastTarget, not under a CanvasGroup that stops raycasts, inside any scroll viewport above
// it), then to the nearest enabled pointer target at or above that graphic's object. A target
// that is not interactable swallows the press: nothing happens and nothing below is reached.
// Positions are screen pixels, origin top-left, y down.
//
// Several pointers may be down at once (a thumb on a stick, another on a button): each carries
// an id, and each has its own press, drag and click. The mouse is pointer 0, the frontend's touch
// fingers take ids from 1; calls without an id are the mouse.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/ui/gui_label.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Canvas;
class Dropdown;
class Graphic;
class InputField;
class Object;
class PointerTarget;
class World;
struct UiSceneCache;

enum class DrawKind {
    Image,           // graphic is an Image
    Text,            // graphic is a Text
    DropdownOption,  // one row of an open drop-down list: dropdown, option
};

struct DrawItem {
    const Canvas* canvas = nullptr;  // root canvas of what is drawn
    Object* object = nullptr;
    ScreenRect rect;
    DrawKind kind = DrawKind::Image;
    const Graphic* graphic = nullptr;
    Dropdown* dropdown = nullptr;
    int option = -1;
    // Draw only inside this rect (scroll viewports above the object; else the screen).
    ScreenRect clip;
    // Product of the CanvasGroup alphas above; multiply into the graphic's colour alpha.
    float alpha = 1.0f;
    // The pressed / disabled tint of the widget this graphic belongs to; multiply into colour.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = false;
};

class UiSystem : public System {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    // Unset (headless), each root canvas takes its reference resolution as the screen.
    void SetScreenSize(float width, float height);
    std::optional<glm::vec2> GetScreenSize() const { return screen_; }

    static constexpr int kMousePointer = 0;

    // Each returns true when a pointer target took the event and acted on it.
    bool PointerDown(float x, float y, int pointer = kMousePointer);
    bool PointerUp(float x, float y, int pointer = kMousePointer);
    bool Click(float x, float y);
    void Drag(float x, float y, int pointer = kMousePointer);
    bool Scroll(float x, float y, glm::vec2 delta);

    // Clicks the centre of the object's screen rect through the same path. An object that is
    // not active in the hierarchy is not clicked at all (so nothing under where it would be
    // is reached) and gives false.
    bool ClickObject(Object& object);

    // What is drawn, bottom first. Each call walks the UI afresh into storage the system keeps
    // (steady frames allocate nothing); the list stays valid until the next call into the
    // system.
    const std::vector<DrawItem>& DrawList() const;
    // The topmost raycast target under the point.
    std::optional<DrawItem> Raycast(float x, float y) const;

    // Labels drawn over the whole UI this frame; each frame starts with none.
    void DrawGuiLabel(GuiLabel label) { guiLabels_.push_back(std::move(label)); }
    const std::vector<GuiLabel>& GuiLabels() const { return guiLabels_; }
    void BeginFrame(World& world) override;

    InputField* FocusedInput() const;
    void SetFocus(InputField* field);
    // The target the mouse holds down.
    const PointerTarget* PressedTarget() const;
    // Whether any pointer holds `target` down.
    bool IsHeldByAnyPointer(const PointerTarget& target) const;

  private:
    struct Pointer {
        Ref<PointerTarget> pressed;
        Ref<PointerTarget> dragging;
        bool clickEligible = false;
        Ref<Dropdown> optionDropdown;  // pressed on an option row of this list
        int pressedOption = -1;
        glm::vec2 position{0.0f, 0.0f};
    };

    // Entries are kept once made, so steady frames allocate nothing.
    Pointer& PointerState(int pointer);
    const UiSceneCache& Rebuild() const;
    PointerTarget* TargetAt(const DrawItem& hit) const;
    Dropdown* OpenDropdown() const;
    void EndEditUnless(const PointerTarget* keep);

    World& world_;
    std::unique_ptr<UiSceneCache> scene_;
    std::optional<glm::vec2> screen_;
    std::vector<std::pair<int, Pointer>> pointers_;
    Ref<InputField> focused_;
    std::vector<GuiLabel> guiLabels_;
};

}  // namespace engine
