/*
 * Takes input events, shows them to the registered taps, applies them to the stored input state
 * and answers the game's queries from that state. Feed passes an event to Observe first and then
 * to Apply, which updates key latches, axes, mouse position, screen size and virtual controls, or
 * hands the event to the UI receiver. BeginFrame turns presses and releases gathered since the
 * last frame into down, held and up, so button queries stay steady during a frame, while axis and
 * mouse values change as soon as they are fed.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
    auto* input = world.GetSystem<InputSystem>();
    if (!input) throw SetupError("this world has no InputSystem");
    return *input;
}

InputSystem::InputSystem() {
    // The listener captures this object, so virtual controls driven directly, not through Feed,
    // also reach the taps.
    virtualControls_.SetListener([this](const InputEvent& event) { Observe(event); });
}

void InputSystem::BeginFrame(World& world) {
    world_ = &world;
    // By index and without a copy: recording a frame allocates nothing here.
    for (size_t i = 0; i < taps_.size(); ++i) taps_[i]->OnFrameStart(world);
    // Input fed after this point in the frame shows in the latches only at the next BeginFrame.
    for (ButtonLatch& key : keys_) key.Latch();
    virtualControls_.LatchButtons();
}

void InputSystem::AddTap(InputTap* tap) {
    // Adding a tap twice has no effect, so it hears an event once. The pointer is not owned:
    // remove the tap before it is destroyed.
    if (std::find(taps_.begin(), taps_.end(), tap) == taps_.end()) taps_.push_back(tap);
}

void InputSystem::RemoveTap(InputTap* tap) {
    std::erase(taps_, tap);
}

namespace {

// Inside it, what is fed is set off by the event or command being handled.
struct Depth {
    // A counter rather than a flag, so a nested Feed that ends does not reopen observation for the
    // outer one. The destructor restores it when a handler throws too.
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
};

}  // namespace

bool InputSystem::Feed(const InputEvent& event) {
    // Must come before Apply, because ChangesNothing compares the event with the state before it,
    // and before Depth, because Observe ignores everything while feeding_ is above zero.
    Observe(event);
    Depth depth(feeding_);
    return Apply(event);
}

void InputSystem::RunCommand(std::string_view command, const std::function<void()>& run) {
    // Taps get the command itself; input that run() feeds is hidden from them, since running the
    // command again produces it again.
    Observe({.kind = InputEventKind::Command, .name = command});
    Depth depth(feeding_);
    run();
}

void InputSystem::Observe(const InputEvent& event) {
    // world_ is null until the first BeginFrame, so input fed before any frame is still observed.
    if (taps_.empty() || feeding_ > 0 || (world_ && world_->InFrame())) return;
    if (ChangesNothing(event)) return;
    for (size_t i = 0; i < taps_.size(); ++i) taps_[i]->OnInput(event);
}

// The frontend reports the mouse motion axes, the pointer and the screen size every frame;
// only changes are worth a tap's attention.
bool InputSystem::ChangesNothing(const InputEvent& event) const {
    switch (event.kind) {
        case InputEventKind::Axis: {
            auto it = axes_.find(event.name);
            // An axis never fed reads as 0, so a first 0 is no change. Fed 0, 0.5, 0.5, 0, an axis
            // reports only the first 0.5 and the last 0.
            return it != axes_.end() ? it->second == event.value : event.value == 0;
        }
        case InputEventKind::MousePosition:
            return event.position == mousePosition_;
        case InputEventKind::ScreenSize:
            return screenSize_ && *screenSize_ == event.position;
        default:
            return false;
    }
}

// Returns the receiver's answer for pointer down, pointer up, click and scroll, true for a drag
// whenever a receiver exists, and false for everything else.
bool InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::KeyDown:
            // Count is the default key of an InputEvent and stands for no key, so it must not
            // reach a latch.
            if (event.key != KeyCode::Count) Latch(event.key).Press();
            return false;
        case InputEventKind::KeyUp:
            if (event.key != KeyCode::Count) Latch(event.key).Release();
            return false;
        case InputEventKind::Axis:
            if (auto it = axes_.find(event.name); it != axes_.end()) {
                it->second = event.value;
            } else {
                // Only a name seen for the first time needs its own string; the event's text is
                // borrowed and may be gone after this call.
                axes_.emplace(std::string(event.name), event.value);
            }
            return false;
        case InputEventKind::MousePosition:
            mousePosition_ = event.position;
            return false;
        case InputEventKind::VirtualAxis:
            virtualControls_.RegisterVirtualAxis(std::string(event.name))->Update(event.value);
            return false;
        case InputEventKind::VirtualButtonDown:
            virtualControls_.RegisterVirtualButton(std::string(event.name))->Pressed();
            return false;
        case InputEventKind::VirtualButtonUp:
            virtualControls_.RegisterVirtualButton(std::string(event.name))->Released();
            return false;
        case InputEventKind::PointerDown:
            mousePosition_ = event.position;
            // The mouse state changes before the receiver runs and whatever it answers, so its
            // handlers already see the new position.
            Latch(KeyCode::Mouse0).Press();
            return receiver_ && receiver_->PointerDown(event.position);
        case InputEventKind::PointerUp:
            mousePosition_ = event.position;
            Latch(KeyCode::Mouse0).Release();
            return receiver_ && receiver_->PointerUp(event.position);
        case InputEventKind::PointerDrag:
            mousePosition_ = event.position;
            if (receiver_) receiver_->PointerDrag(event.position);
            return receiver_ != nullptr;
        case InputEventKind::Click:
            // Goes to the receiver alone: neither the stored mouse position nor the Mouse0 latch
            // changes.
            return receiver_ && receiver_->Click(event.position);
        case InputEventKind::Scroll:
            return receiver_ && receiver_->Scroll(event.position, event.delta);
        case InputEventKind::Text:
            if (receiver_) receiver_->Text(event.name);
            return false;
        case InputEventKind::Backspace:
            if (receiver_) receiver_->Backspace();
            return false;
        case InputEventKind::Submit:
            if (receiver_) receiver_->Submit();
            return false;
        case InputEventKind::ScreenSize:
            screenSize_ = event.position;
            if (receiver_) receiver_->ScreenSize(event.position);
            return false;
        case InputEventKind::Command:
            return false;
    }
    return false;
}

float InputSystem::KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                           KeyCode negativeAlt) const {
    const bool plus = GetKey(positive) || GetKey(positiveAlt);
    const bool minus = GetKey(negative) || GetKey(negativeAlt);
    // Opposite keys cancel to 0, and holding both keys of one side still counts as 1.
    return float(plus) - float(minus);
}

float InputSystem::GetAxis(std::string_view name) const {
    float value = 0;
    if (auto it = axes_.find(name); it != axes_.end()) value += it->second;
    if (const VirtualAxis* axis = virtualControls_.FindAxis(name)) value += axis->GetValue();
    if (name == "Horizontal") {
        value += KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        // The fed axis, virtual axis and keys add up, so 0.5 from a stick plus D held makes 1.5
        // and is cut to 1. Axes other than Horizontal and Vertical are returned unclamped.
        return std::clamp(value, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        value += KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
        return std::clamp(value, -1.0f, 1.0f);
    }
    return value;
}

bool InputSystem::GetButton(std::string_view name) const {
    // Looks at virtual buttons only; a name that is not registered reads as not pressed.
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButton();
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButtonDown();
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButtonUp();
}

KeyCode InputSystem::KeyByName(std::string_view name) {
    if (auto key = KeyCodeFromName(name)) return *key;
    throw SetupError("no key named \"" + std::string(name) + "\"");
}

KeyCode InputSystem::MouseKey(int button) {
    constexpr int kMouseButtons = 3;
    if (button < 0 || button >= kMouseButtons) {
        throw SetupError("no mouse button " + std::to_string(button));
    }
    // Relies on the mouse buttons being consecutive in KeyCode: button 2 becomes Mouse0 + 2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
