/*
 * Flattens the object trees into one bottom-first draw list and answers pointer input from that
 * same list, so what is hit matches what is drawn. BuildScene sorts the root canvases, walks each
 * tree, tints the items and appends the rows of open drop-downs. Drawing, raycasts and presses
 * each rebuild into one shared cache, so a reference into it shows new contents after the next
 * rebuild. Per-pointer state carries a press from PointerDown through Drag to PointerUp, which
 * decides whether it became a click.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

struct RootCanvas {
    Object* object;
    const Canvas* canvas;
    size_t order;  // position in the hierarchy walk, so equal sorting orders keep it
};

// The item is a template made from the drop-down's own object; AddOpenLists copies it once per
// option row.
struct OpenList {
    Dropdown* dropdown;
    DrawItem item;
};

}  // namespace

// Everything one walk of the UI trees finds, and the walk's scratch. The system keeps one and
// clears it for each walk, so a steady frame reuses its storage instead of allocating.
struct UiSceneCache {
    std::vector<DrawItem> items;
    std::vector<Dropdown*> openDropdowns;

    std::vector<RootCanvas> canvases;
    std::vector<const Selectable*> selectables;
    std::vector<OpenList> openLists;
    // Each drawn graphic with its index in items, sorted so that ApplyTints can find a graphic by
    // binary search.
    std::vector<std::pair<const Graphic*, size_t>> byGraphic;

    void Clear() {
        items.clear();
        openDropdowns.clear();
        canvases.clear();
        selectables.clear();
        openLists.clear();
        byGraphic.clear();
    }
};

namespace {

class SceneBuilder {
  public:
    explicit SceneBuilder(UiSceneCache& scene) : scene_(scene) {}

    void Canvas(Object& root, const UiFrame& frame) { Walk(root, frame, frame.rect, GroupState{}); }

    // Tints go onto the graphics once every graphic of the walk is known, since a widget's
    // target graphic may be drawn before or after the widget's own object. A graphic drawn
    // more than once takes the tint on its first item.
    void ApplyTints() {
        auto& byGraphic = scene_.byGraphic;
        for (size_t i = 0; i < scene_.items.size(); ++i) {
            if (scene_.items[i].graphic) byGraphic.emplace_back(scene_.items[i].graphic, i);
        }
        const auto before = [](const std::pair<const Graphic*, size_t>& a,
                               const std::pair<const Graphic*, size_t>& b) {
            // std::less gives a total order even for pointers to unrelated objects, which the
            // built-in < does not promise.
            if (a.first != b.first) return std::less<const Graphic*>()(a.first, b.first);
            return a.second < b.second;
        };
        std::sort(byGraphic.begin(), byGraphic.end(), before);
        for (const Selectable* s : scene_.selectables) {
            // Index 0 is the lowest there is, so lower_bound lands on the graphic's first item:
            // with entries (g, 3) and (g, 7), the key (g, 0) finds (g, 3). A null or undrawn
            // target graphic matches nothing.
            const std::pair<const Graphic*, size_t> key{s->TargetGraphic(), 0};
            auto found = std::lower_bound(byGraphic.begin(), byGraphic.end(), key, before);
            if (found != byGraphic.end() && found->first == key.first) {
                scene_.items[found->second].tint = s->CurrentTint();
            }
        }
    }

    // Open lists go over everything, in the order their drop-downs were drawn.
    void AddOpenLists(glm::vec2 screen) {
        for (const OpenList& list : scene_.openLists) {
            const Dropdown& dropdown = *list.dropdown;
            const ScreenRect& r = list.item.rect;
            auto count = static_cast<float>(dropdown.options.size());
            // The +1 is the control itself, which sits above the rows. With r.y 600, r.h 30 and
            // three options the list ends at 600 + 30 * 4 = 720 and just fits a screen 720 high.
            bool fitsBelow = r.y + r.h * (count + 1) <= screen.y;
            for (size_t i = 0; i < dropdown.options.size(); ++i) {
                float row = static_cast<float>(i);
                DrawItem item = list.item;
                // Options read top to bottom either way. Four options at r.y 600 and r.h 30 on
                // that screen flip upwards, with rows at 480, 510, 540 and 570, the last ending
                // where the control begins.
                item.rect.y = fitsBelow ? r.y + r.h * (row + 1) : r.y - r.h * (count - row);
                item.kind = DrawKind::DropdownOption;
                item.graphic = nullptr;
                item.dropdown = list.dropdown;
                item.option = static_cast<int>(i);
                // The whole screen, so a scroll viewport around the drop-down does not cut off its
                // list.
                item.clip = {0, 0, screen.x, screen.y};
                item.raycastTarget = true;
                scene_.items.push_back(item);
            }
        }
    }

  private:
    // An object's own items go in before its children's, which puts children on top. The clip and
    // group state are handed down per call, so what one subtree changes does not reach its
    // siblings.
    void Walk(Object& object, const UiFrame& frame, const ScreenRect& clip, GroupState groups) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) {
            // Inside this class the member function Canvas hides the type's name, hence the
            // qualified one. A disabled canvas, root or nested, drops its whole subtree, while
            // other disabled components are merely skipped.
            auto* canvas = dynamic_cast<const ::engine::Canvas*>(component.get());
            if (canvas && !canvas->IsEnabled()) return;
        }
        groups = groups.Under(object);
        ScreenRect childClip = clip;
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            Component* c = component.get();
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                DrawItem item;
                item.canvas = frame.canvas;
                item.object = &object;
                item.rect = frame.rect;
                item.kind = dynamic_cast<Text*>(c) ? DrawKind::Text : DrawKind::Image;
                item.graphic = graphic;
                item.clip = clip;
                item.alpha = groups.alpha;
                item.raycastTarget = graphic->raycastTarget && groups.blocksRaycasts;
                scene_.items.push_back(item);
            }
            if (auto* selectable = dynamic_cast<Selectable*>(c)) {
                scene_.selectables.push_back(selectable);
            }
            // Rows are not added here, because later siblings and canvases would cover them; the
            // list waits until the walk is over.
            if (auto* dropdown = dynamic_cast<Dropdown*>(c); dropdown && dropdown->IsExpanded()) {
                scene_.openDropdowns.push_back(dropdown);
                DrawItem item;
                item.canvas = frame.canvas;
                item.object = &object;
                item.rect = frame.rect;
                item.alpha = groups.alpha;
                scene_.openLists.push_back({dropdown, item});
            }
            // Narrows the clip for the children only: graphics on the scroll area's own object
            // keep the outer one. Nested viewports intersect, so a child shows only where they
            // overlap.
            if (dynamic_cast<ScrollRect*>(c)) childClip = childClip.Intersect(frame.rect);
        }
        for (Object* child : object.Children()) {
            Walk(*child, ChildFrame(frame, *child), childClip, groups);
        }
    }

    UiSceneCache& scene_;
};

// Stops at the first canvas on each path, so a nested canvas is drawn as part of the root above it
// and its sortingOrder is not used here.
void FindRootCanvases(Object& object, std::vector<RootCanvas>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        out.push_back({&object, canvas, out.size()});
        return;
    }
    for (Object* child : object.Children()) FindRootCanvases(*child, out);
}

void BuildScene(const World& world, UiSceneCache& scene) {
    scene.Clear();
    for (Object* root : world.RootObjects()) FindRootCanvases(*root, scene.canvases);
    std::sort(scene.canvases.begin(), scene.canvases.end(),
              [](const RootCanvas& a, const RootCanvas& b) {
                  if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
                      return a.canvas->sortingOrder < b.canvas->sortingOrder;
                  }
                  // std::sort may reorder equal elements, so the walk position settles ties.
                  return a.order < b.order;
              });
    SceneBuilder builder(scene);
    glm::vec2 screen{0.0f, 0.0f};
    for (const RootCanvas& root : scene.canvases) {
        UiFrame frame = ResolveFrame(*root.object);
        // Takes the maximum per axis, since without a set screen size canvases may differ: 1280 x
        // 720 and 1000 x 800 give 1280 x 800 for the open lists.
        screen = glm::max(screen, glm::vec2(frame.rect.w, frame.rect.h));
        builder.Canvas(*root.object, frame);
    }
    builder.ApplyTints();
    builder.AddOpenLists(screen);
}

// Searches from the end because the last item drawn is on top. The clip is tested as well as the
// rect, so the scrolled-out part of a graphic cannot be hit. The result is a copy and outlives the
// next rebuild of the list.
std::optional<DrawItem> TopmostAt(const std::vector<DrawItem>& items, float x, float y) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->raycastTarget && it->rect.Contains(x, y) && it->clip.Contains(x, y)) return *it;
    }
    return std::nullopt;
}

// The first enabled T at or above `from` that `accepts`.
template <class T, class Accept>
T* NearestEnabled(Object* from, Accept accepts) {
    for (Object* o = from; o; o = o->GetParent()) {
        for (T* t : o->GetComponents<T>()) {
            if (t->IsActiveAndEnabled() && accepts(*t)) return t;
        }
    }
    return nullptr;
}

template <class T>
T* NearestEnabled(Object* from) {
    return NearestEnabled<T>(from, [](const T&) { return true; });
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), scene_(std::make_unique<UiSceneCache>()) {}

// Defined here because unique_ptr needs the complete UiSceneCache to delete it, and the header
// only declares that type.
UiSystem::~UiSystem() = default;

void UiSystem::BeginFrame(World&) {
    // clear() keeps the storage, so a steady read-out allocates only its strings.
    guiLabels_.clear();
}

// Const although it rewrites the cache, since constness does not reach through the unique_ptr.
const UiSceneCache& UiSystem::Rebuild() const {
    BuildScene(world_, *scene_);
    return *scene_;
}

void UiSystem::SetScreenSize(float width, float height) {
    // Zero, negative, infinite and NaN sizes are all refused, and the previous size stays in
    // force.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
        LogWarning("UI: ignoring screen size {} x {}", width, height);
        return;
    }
    screen_ = glm::vec2(width, height);
}

const std::vector<DrawItem>& UiSystem::DrawList() const {
    return Rebuild().items;
}

std::optional<DrawItem> UiSystem::Raycast(float x, float y) const {
    return TopmostAt(DrawList(), x, y);
}

// The nearest enabled target is returned even when it is not interactable; PointerDown tests that
// itself, so the search does not go on to a target further up.
PointerTarget* UiSystem::TargetAt(const DrawItem& hit) const {
    return NearestEnabled<PointerTarget>(hit.object);
}

// A field disabled while focused reads as no focus, though focused_ is not cleared.
InputField* UiSystem::FocusedInput() const {
    InputField* field = focused_.Get();
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    focused_ = Ref<InputField>(field);
}

// Submits the focused field when a press lands elsewhere. PointerDown calls this before its
// interactable test, so pressing empty space or an inactive widget ends the edit too.
void UiSystem::EndEditUnless(const PointerTarget* keep) {
    InputField* field = FocusedInput();
    if (field && field != keep) field->Submit();
}

// Finds or creates the entry for an id. The reference holds only until another id is added, since
// emplace_back may move the entries.
UiSystem::Pointer& UiSystem::PointerState(int pointer) {
    for (auto& [id, state] : pointers_) {
        if (id == pointer) return state;
    }
    return pointers_.emplace_back(pointer, Pointer{}).second;
}

const PointerTarget* UiSystem::PressedTarget() const {
    for (const auto& [id, state] : pointers_) {
        if (id == kMousePointer) return state.pressed.Get();
    }
    return nullptr;
}

bool UiSystem::IsHeldByAnyPointer(const PointerTarget& target) const {
    for (const auto& [id, state] : pointers_) {
        if (state.pressed.Get() == &target) return true;
    }
    return false;
}

bool UiSystem::PointerDown(float x, float y, int pointer) {
    Pointer& state = PointerState(pointer);
    // Drops anything left from an earlier press of this id that never got its release.
    state = Pointer{};
    state.position = {x, y};

    const UiSceneCache& scene = Rebuild();
    std::optional<DrawItem> hit = TopmostAt(scene.items, x, y);
    if (!scene.openDropdowns.empty()) {
        // An open list takes the whole press: a row chooses on release, anything else closes.
        if (hit && hit->kind == DrawKind::DropdownOption) {
            state.optionDropdown = Ref<Dropdown>(hit->dropdown);
            state.pressedOption = hit->option;
            return true;
        }
        // A copy: closing a list may run code that walks the UI again.
        const std::vector<Dropdown*> open = scene.openDropdowns;
        for (Dropdown* dropdown : open) dropdown->Hide();
        // No target has been stored, so the matching release does nothing.
        return false;
    }
    PointerTarget* target = hit ? TargetAt(*hit) : nullptr;
    EndEditUnless(target);
    if (!target || !target->IsInteractable()) return false;
    // Stored before the callback, so code run by OnPointerDown already sees the target as held.
    state.pressed = Ref<PointerTarget>(target);
    state.clickEligible = true;
    target->OnPointerDown({{x, y}, {0.0f, 0.0f}, pointer});
    return true;
}

// Ends the press. An option is chosen only if the release lands on the same row of the same list;
// a widget is clicked only if it is still eligible, interactable and under the point.
bool UiSystem::PointerUp(float x, float y, int pointer) {
    Pointer& state = PointerState(pointer);
    state.position = {x, y};
    state.dragging = {};
    if (Dropdown* dropdown = state.optionDropdown.Get()) {
        const int option = state.pressedOption;
        state.optionDropdown = {};
        std::optional<DrawItem> hit = Raycast(x, y);
        bool same = hit && hit->kind == DrawKind::DropdownOption && hit->dropdown == dropdown &&
                    hit->option == option;
        if (same) dropdown->ChooseOption(option);
        return same;
    }
    PointerTarget* target = state.pressed.Get();
    state.pressed = {};
    // Also the way out after a scroller took over the press, because Drag emptied pressed.
    if (!target) return false;
    PointerEvent event{{x, y}, {0.0f, 0.0f}, pointer};
    target->OnPointerUp(event);
    // Interactability is asked again because OnPointerUp may have changed it. A target that
    // handles its own drag stays eligible, so releasing over it still clicks.
    if (!state.clickEligible || !target->IsInteractable()) return false;
    state.clickEligible = false;
    // Looks afresh, since OnPointerUp may have changed the UI. Targets are compared rather than
    // graphics, so pressing a button's label and releasing on its background is still a click.
    std::optional<DrawItem> hit = Raycast(x, y);
    if (!hit || TargetAt(*hit) != target) return false;
    target->OnPointerClick(event);
    return true;
}

// Only the release tells whether a click happened. With a list open, a click outside its rows
// closes it and gives false.
bool UiSystem::Click(float x, float y) {
    PointerDown(x, y);
    return PointerUp(x, y);
}

// The first move that finds a taker settles who gets the drag until release. Deltas run from the
// pointer's last position: a press at (100, 50) dragged to (104, 47) gives (4, -3).
void UiSystem::Drag(float x, float y, int pointer) {
    Pointer& state = PointerState(pointer);
    glm::vec2 delta = glm::vec2(x, y) - state.position;
    state.position = {x, y};
    if (!state.dragging) {
        PointerTarget* pressed = state.pressed.Get();
        if (!pressed) return;
        if (pressed->WantsDrag()) {
            state.dragging = state.pressed;
        } else {
            // Dragging across a button inside a scroll list scrolls the list instead of
            // clicking the button.
            PointerTarget* scroller =
                NearestEnabled<PointerTarget>(pressed->GetGameObject().GetParent(),
                                              [](const PointerTarget& t) { return t.WantsDrag(); });
            // The press is left as it was, so it can still click on release.
            if (!scroller) return;
            // Cleared before the early OnPointerUp, so the real release does not deliver a second
            // one to the same target.
            state.pressed = {};
            state.clickEligible = false;
            pressed->OnPointerUp({{x, y}, delta, pointer});
            state.dragging = Ref<PointerTarget>(scroller);
        }
    }
    PointerTarget* target = state.dragging.Get();
    if (target && target->IsInteractable()) target->OnDrag({{x, y}, delta, pointer});
}

bool UiSystem::Scroll(float x, float y, glm::vec2 delta) {
    std::optional<DrawItem> hit = Raycast(x, y);
    if (!hit) return false;
    // A disabled ScrollRect is passed over for one further up, but an enabled one that is not
    // interactable ends the search and the scroll is dropped.
    ScrollRect* area = NearestEnabled<ScrollRect>(hit->object);
    if (!area || !area->IsInteractable()) return false;
    area->Scroll(delta);
    return true;
}

bool UiSystem::ClickObject(Object& object) {
    if (!object.ActiveInHierarchy()) return false;
    ScreenRect rect = ResolveFrame(object).rect;
    // An empty or NaN rect has no usable centre. The click goes by position, so whatever covers
    // the object at that point receives it instead.
    if (!(rect.w > 0 && rect.h > 0)) return false;
    return Click(rect.CenterX(), rect.CenterY());
}

}  // namespace engine
