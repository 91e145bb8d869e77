#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// Everything one walk of the UI trees finds.
struct UiScene {
    std::vector<DrawItem> items;
    std::vector<Dropdown*> openDropdowns;
};

class SceneBuilder {
  public:
    explicit SceneBuilder(UiScene& scene) : scene_(scene) {}

    void Canvas(Object& root, const UiFrame& frame) { Walk(root, frame, frame.rect, GroupState{}); }

    // Tints go onto the graphics once every graphic of the walk is known, since a widget's
    // target graphic may be drawn before or after the widget's own object.
    void ApplyTints() {
        std::unordered_map<const Graphic*, size_t> byGraphic;
        for (size_t i = 0; i < scene_.items.size(); ++i) {
            if (scene_.items[i].graphic) byGraphic.emplace(scene_.items[i].graphic, i);
        }
        for (const Selectable* s : selectables_) {
            auto found = byGraphic.find(s->TargetGraphic());
            if (found != byGraphic.end()) scene_.items[found->second].tint = s->CurrentTint();
        }
    }

    // Open lists go over everything, in the order their drop-downs were drawn.
    void AddOpenLists(glm::vec2 screen) {
        for (const OpenList& list : openLists_) {
            const Dropdown& dropdown = *list.dropdown;
            const ScreenRect& r = list.item.rect;
            auto count = static_cast<float>(dropdown.options.size());
            bool fitsBelow = r.y + r.h * (count + 1) <= screen.y;
            for (size_t i = 0; i < dropdown.options.size(); ++i) {
                float row = static_cast<float>(i);
                DrawItem item = list.item;
                item.rect.y = fitsBelow ? r.y + r.h * (row + 1) : r.y - r.h * (count - row);
                item.kind = DrawKind::DropdownOption;
                item.graphic = nullptr;
                item.dropdown = list.dropdown;
                item.option = static_cast<int>(i);
                item.clip = {0, 0, screen.x, screen.y};
                item.raycastTarget = true;
                scene_.items.push_back(item);
            }
        }
    }

  private:
    struct OpenList {
        Dropdown* dropdown;
        DrawItem item;
    };

    void Walk(Object& object, const UiFrame& frame, const ScreenRect& clip, GroupState groups) {
        if (!object.ActiveInHierarchy()) return;
        for (const ::engine::Canvas* canvas : object.GetComponents<::engine::Canvas>()) {
            if (!canvas->IsEnabled()) return;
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
            if (auto* selectable = dynamic_cast<Selectable*>(c)) selectables_.push_back(selectable);
            if (auto* dropdown = dynamic_cast<Dropdown*>(c); dropdown && dropdown->IsExpanded()) {
                scene_.openDropdowns.push_back(dropdown);
                DrawItem item;
                item.canvas = frame.canvas;
                item.object = &object;
                item.rect = frame.rect;
                item.alpha = groups.alpha;
                openLists_.push_back({dropdown, item});
            }
            if (dynamic_cast<ScrollRect*>(c)) childClip = childClip.Intersect(frame.rect);
        }
        for (Object* child : object.Children()) {
            Walk(*child, ChildFrame(frame, *child), childClip, groups);
        }
    }

    UiScene& scene_;
    std::vector<const Selectable*> selectables_;
    std::vector<OpenList> openLists_;
};

struct RootCanvas {
    Object* object;
    const Canvas* canvas;
};

void FindRootCanvases(Object& object, std::vector<RootCanvas>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        out.push_back({&object, canvas});
        return;
    }
    for (Object* child : object.Children()) FindRootCanvases(*child, out);
}

UiScene BuildScene(const World& world) {
    std::vector<RootCanvas> canvases;
    for (Object* root : world.RootObjects()) FindRootCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
    UiScene scene;
    SceneBuilder builder(scene);
    glm::vec2 screen{0.0f, 0.0f};
    for (const RootCanvas& root : canvases) {
        UiFrame frame = ResolveFrame(*root.object);
        screen = glm::max(screen, glm::vec2(frame.rect.w, frame.rect.h));
        builder.Canvas(*root.object, frame);
    }
    builder.ApplyTints();
    builder.AddOpenLists(screen);
    return scene;
}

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

void UiSystem::SetScreenSize(float width, float height) {
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
        LogWarning("UI: ignoring screen size {} x {}", width, height);
        return;
    }
    screen_ = glm::vec2(width, height);
}

std::vector<DrawItem> UiSystem::DrawList() const {
    return BuildScene(world_).items;
}

std::optional<DrawItem> UiSystem::Raycast(float x, float y) const {
    return TopmostAt(DrawList(), x, y);
}

PointerTarget* UiSystem::TargetAt(const DrawItem& hit) const {
    return NearestEnabled<PointerTarget>(hit.object);
}

InputField* UiSystem::FocusedInput() const {
    InputField* field = focused_.Get();
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    focused_ = Ref<InputField>(field);
}

void UiSystem::EndEditUnless(const PointerTarget* keep) {
    InputField* field = FocusedInput();
    if (field && field != keep) field->Submit();
}

bool UiSystem::PointerDown(float x, float y) {
    pointer_ = {x, y};
    pressed_ = {};
    dragging_ = {};
    clickEligible_ = false;
    optionDropdown_ = {};
    pressedOption_ = -1;

    UiScene scene = BuildScene(world_);
    std::optional<DrawItem> hit = TopmostAt(scene.items, x, y);
    if (!scene.openDropdowns.empty()) {
        // An open list takes the whole press: a row chooses on release, anything else closes.
        if (hit && hit->kind == DrawKind::DropdownOption) {
            optionDropdown_ = Ref<Dropdown>(hit->dropdown);
            pressedOption_ = hit->option;
            return true;
        }
        for (Dropdown* open : scene.openDropdowns) open->Hide();
        return false;
    }
    PointerTarget* target = hit ? TargetAt(*hit) : nullptr;
    EndEditUnless(target);
    if (!target || !target->IsInteractable()) return false;
    pressed_ = Ref<PointerTarget>(target);
    clickEligible_ = true;
    target->OnPointerDown({{x, y}, {0.0f, 0.0f}});
    return true;
}

bool UiSystem::PointerUp(float x, float y) {
    pointer_ = {x, y};
    dragging_ = {};
    if (Dropdown* dropdown = optionDropdown_.Get()) {
        optionDropdown_ = {};
        std::optional<DrawItem> hit = Raycast(x, y);
        bool same = hit && hit->kind == DrawKind::DropdownOption && hit->dropdown == dropdown &&
                    hit->option == pressedOption_;
        if (same) dropdown->ChooseOption(pressedOption_);
        return same;
    }
    PointerTarget* target = pressed_.Get();
    pressed_ = {};
    if (!target) return false;
    PointerEvent event{{x, y}, {0.0f, 0.0f}};
    target->OnPointerUp(event);
    if (!clickEligible_ || !target->IsInteractable()) return false;
    clickEligible_ = false;
    std::optional<DrawItem> hit = Raycast(x, y);
    if (!hit || TargetAt(*hit) != target) return false;
    target->OnPointerClick(event);
    return true;
}

bool UiSystem::Click(float x, float y) {
    PointerDown(x, y);
    return PointerUp(x, y);
}

void UiSystem::Drag(float x, float y) {
    glm::vec2 delta = glm::vec2(x, y) - pointer_;
    pointer_ = {x, y};
    if (!dragging_) {
        PointerTarget* pressed = pressed_.Get();
        if (!pressed) return;
        if (pressed->WantsDrag()) {
            dragging_ = pressed_;
        } else {
            // Dragging across a button inside a scroll list scrolls the list instead of
            // clicking the button.
            PointerTarget* scroller =
                NearestEnabled<PointerTarget>(pressed->GetGameObject().GetParent(),
                                              [](const PointerTarget& t) { return t.WantsDrag(); });
            if (!scroller) return;
            pressed_ = {};
            clickEligible_ = false;
            pressed->OnPointerUp({{x, y}, delta});
            dragging_ = Ref<PointerTarget>(scroller);
        }
    }
    PointerTarget* target = dragging_.Get();
    if (target && target->IsInteractable()) target->OnDrag({{x, y}, delta});
}

bool UiSystem::Scroll(float x, float y, glm::vec2 delta) {
    std::optional<DrawItem> hit = Raycast(x, y);
    if (!hit) return false;
    ScrollRect* area = NearestEnabled<ScrollRect>(hit->object);
    if (!area || !area->IsInteractable()) return false;
    area->Scroll(delta);
    return true;
}

bool UiSystem::ClickObject(Object& object) {
    if (!object.ActiveInHierarchy()) return false;
    ScreenRect rect = ResolveFrame(object).rect;
    if (!(rect.w > 0 && rect.h > 0)) return false;
    return Click(rect.CenterX(), rect.CenterY());
}

}  // namespace engine
