/*
 * Turns the state of the input devices into one ControlIntent per frame. Resolve builds a table of
 * keys, virtual buttons and axis sources per action, and Held, Down and AxisValue read those
 * tables, so it has to run before them. Update then reads look, zoom and pause, which work even
 * while the game is paused, and after that builds the movement and presses and hands them to
 * CharacterControl. The crouch toggle and the cursor state carry over between frames.
 */
#include "kits/controller/player_input.h"

#include <algorithm>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/os_services.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "kits/controller/character_control.h"
#include "kits/controller/third_person_character.h"

namespace kits {

namespace {

// The shared input names, in the order of PlayerInput's actions. Each action always answers to
// the virtual button of its own name, so the touch kit works with or without bindings.
constexpr std::string_view kActionNames[] = {
    "Jump",    "Attack",  "HeavyAttack", "Block",        "Aim",     "Fire",
    "Sprint",  "Crouch",  "LockOn",      "SwitchTarget", "Mount",   "Interact",
    "Zoom",    "Pause",   "HealthKit",   "Grenade",      "Weapon1", "Weapon2",
    "Weapon3", "Weapon4", "Weapon5",     "Weapon6",      "Weapon7",
};
// These follow the order of the Axis enum, because the enum value is the index. "Zoom" is also an
// action name; the two live in separate tables and do not clash.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Zoom"};

}  // namespace

void PlayerInput::Reflect(engine::TypeBuilder<PlayerInput>& t) {
    t.Field("bindings", &PlayerInput::bindings);
    t.Field("viewCamera", &PlayerInput::viewCamera);
    t.Field("lockInput", &PlayerInput::lockInput);
    t.Field("lockCursor", &PlayerInput::lockCursor);
    t.Field("onScreenActions", &PlayerInput::onScreenActions);
    t.Field("onHealthKit", &PlayerInput::onHealthKit);
    t.Field("onGrenade", &PlayerInput::onGrenade);
    t.Field("onPause", &PlayerInput::onPause);
    t.Method("SetLockInput", &PlayerInput::SetLockInput);
}

void PlayerInput::Awake() {
    control_ = GetComponent<CharacterControl>();
    character_ = GetComponent<ThirdPersonCharacter>();
    // A missing control is logged, not fatal: Update still serves look, zoom and pause, and
    // returns before building an intent.
    if (!control_)
        engine::LogError("{}: needs a CharacterControl on its object to drive", Describe());
}

// Gives the cursor back if it was captured. The next Update captures it again, because
// cursorCaptured_ is cleared here too.
void PlayerInput::OnDisable() {
    SetCursorCaptured(false);
}

// Rebuilds both tables from nothing, so running it again leaves no doubled entries. The order
// matters: names first, then the bindings data appended, then the on-screen actions, which must
// come last or the bindings would add their keys back.
void PlayerInput::Resolve() {
    resolved_ = true;
    resolvedOnScreen_ = onScreenActions;
    // The asserts compare lengths, not order. Weapon1 is 16 and Weapon7 is 16 + 6 = 22, so
    // kActionCount is 23, as many as there are names. A new action needs its enum value and its
    // name at the same position.
    static_assert(std::size(kActionNames) == kActionCount);
    static_assert(std::size(kAxisNames) == kAxisCount);
    for (int i = 0; i < kActionCount; ++i) actions_[i].buttons = {std::string(kActionNames[i])};
    for (int i = 0; i < kAxisCount; ++i) axes_[i] = {AxisSource{std::string(kAxisNames[i])}};
    ResolveBindings();
    for (const std::string& name : onScreenActions) {
        auto found = std::find(std::begin(kActionNames), std::end(kActionNames), name);
        if (found == std::end(kActionNames)) {
            engine::LogWarning("{}: onScreenActions names no action \"{}\"", Describe(), name);
            continue;
        }
        // Replaces the whole entry: the key list becomes empty and the virtual button of that name
        // is all that remains.
        actions_[found - std::begin(kActionNames)] = {{}, {name}};
    }
}

// Appends to the defaults set by Resolve. Without data those defaults stay as they are, and an
// unknown action, key or axis is logged and skipped while the rest still loads.
void PlayerInput::ResolveBindings() {
    const InputBindings* data = bindings.Get();
    if (data == nullptr) {
        engine::LogError(
            "{}: no input bindings (\"{}\"); only the shared virtual controls and the "
            "movement keys work",
            Describe(), bindings.Path());
        return;
    }
    for (const ButtonBinding& binding : data->buttons) {
        auto found = std::find(std::begin(kActionNames), std::end(kActionNames), binding.action);
        if (found == std::end(kActionNames)) {
            engine::LogWarning("{}: input bindings name no action \"{}\"", Describe(),
                               binding.action);
            continue;
        }
        ResolvedButton& action = actions_[found - std::begin(kActionNames)];
        for (const std::string& key : binding.keys) {
            if (auto code = engine::KeyCodeFromName(key)) {
                action.keys.push_back(*code);
            } else {
                engine::LogWarning("{}: input binding \"{}\": no key \"{}\"", Describe(),
                                   binding.action, key);
            }
        }
        for (const std::string& button : binding.buttons) {
            // The action's own name is already in the list from Resolve.
            if (button != binding.action) action.buttons.push_back(button);
        }
    }
    for (const AxisBinding& binding : data->axes) {
        auto found = std::find(std::begin(kAxisNames), std::end(kAxisNames), binding.action);
        if (found == std::end(kAxisNames)) {
            engine::LogWarning("{}: input bindings name no axis \"{}\"", Describe(),
                               binding.action);
            continue;
        }
        auto& sources = axes_[found - std::begin(kAxisNames)];
        for (const AxisSource& source : binding.sources) {
            // The axis's own plain source is already in the list. AxisValue adds its sources up,
            // so a second copy would turn a reading of 0.5 into 1.
            if (source.axis == binding.action && source.scale == 1 && !source.perSecond) continue;
            sources.push_back(source);
        }
    }
}

bool PlayerInput::Held(const engine::InputSystem& input, Action action) const {
    const ResolvedButton& binding = actions_[action];
    for (engine::KeyCode key : binding.keys) {
        if (input.GetKey(key)) return true;
    }
    for (const std::string& button : binding.buttons) {
        if (input.GetButton(button)) return true;
    }
    return false;
}

// Works like Held but asks for presses that began this frame, so a key kept down does not repeat
// the action.
bool PlayerInput::Down(const engine::InputSystem& input, Action action) const {
    const ResolvedButton& binding = actions_[action];
    for (engine::KeyCode key : binding.keys) {
        if (input.GetKeyDown(key)) return true;
    }
    for (const std::string& button : binding.buttons) {
        if (input.GetButtonDown(button)) return true;
    }
    return false;
}

// Sums the sources without clamping. A perSecond source is a rate and becomes this frame's amount
// through dt: a reading of 1 with scale 100 and dt 0.02 gives 2. Other sources count as they are.
float PlayerInput::AxisValue(const engine::InputSystem& input, Axis axis, float dt) const {
    float value = 0;
    for (const AxisSource& source : axes_[axis]) {
        value += input.GetAxis(source.axis) * source.scale * (source.perSecond ? dt : 1.0f);
    }
    return value;
}

// Tries viewCamera, then the main camera, then the character itself. The result keeps its pitch:
// Update flattens it for walking and uses it whole for aiming.
glm::vec3 PlayerInput::ViewForward() const {
    const engine::Object* view = viewCamera.Get();
    if (view == nullptr) {
        if (engine::Camera* main = engine::Camera::Main(GetWorld())) view = &main->GetGameObject();
    }
    glm::vec3 forward = view ? view->GetTransform().Forward() : GetTransform().Forward();
    return forward;
}

void PlayerInput::SetCursorCaptured(bool captured) {
    // The OS is called on a change, not every frame.
    if (captured == cursorCaptured_) return;
    cursorCaptured_ = captured;
    GetWorld().GetOs().SetCursorLocked(captured);
    GetWorld().GetOs().SetCursorVisible(!captured);
}

void PlayerInput::Update() {
    // The tables are rebuilt when the list differs from the copy taken at the last Resolve, so
    // onScreenActions may be edited at run time.
    if (!resolved_ || onScreenActions != resolvedOnScreen_) Resolve();
    engine::World& world = GetWorld();
    const engine::InputSystem& input = engine::InputSystem::Of(world);
    const auto& time = world.GetTime();
    bool paused = time.timeScale <= 0;
    SetCursorCaptured(lockCursor && !paused);

    // Unscaled time keeps the look speed the same in slow motion and lets the camera turn while
    // time stands still.
    look_ = {AxisValue(input, kLookX, time.unscaledDeltaTime),
             AxisValue(input, kLookY, time.unscaledDeltaTime)};
    zoom_ = AxisValue(input, kZoomAxis, time.unscaledDeltaTime);
    zoomPressed_ = Down(input, kZoom);
    // Stands before the paused return, so the press is heard during a pause as well and a handler
    // can use it to resume.
    if (Down(input, kPause)) onPause.Invoke();
    if (paused || !control_) return;

    // The toggle follows the body when it changed stance by itself (a jump out of a crouch, a
    // scripted Crouch), once the body has seen the toggle's last value.
    if (character_ && control_->LastStepIntent().crouch == crouchOn_) {
        // The comparison with the last step protects a fresh press. If the toggle has just become
        // true and the body has not stepped yet, the last step still says false, and copying the
        // body's stance now would undo the press.
        crouchOn_ = character_->IsCrouching();
    }

    ControlIntent intent;
    // Under the lock, the movement and presses in the intent keep their default values, and the
    // health kit and grenade events do not fire.
    if (!lockInput) {
        glm::vec2 stick{AxisValue(input, kHorizontal, time.unscaledDeltaTime),
                        AxisValue(input, kVertical, time.unscaledDeltaTime)};
        // Caps the diagonal: (1, 1) becomes about (0.71, 0.71). Shorter vectors stay as they are,
        // so a half-pushed stick keeps its half strength.
        if (glm::length(stick) > 1) stick = glm::normalize(stick);
        glm::vec3 forward = ViewForward();
        glm::vec2 ahead{forward.x, forward.z};
        // Looking straight down leaves no heading; the body's own serves then.
        if (glm::length(ahead) < 1e-3f) {
            glm::vec3 own = GetTransform().Forward();
            ahead = {own.x, own.z};
        }
        // Normalizing a zero vector would give NaN, so world +Z stands in if the body has no
        // heading either.
        ahead = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec2(0, 1);
        // A quarter turn of the heading: with ahead (0, 1), right is (1, 0), so pushing the stick
        // right moves toward +X. The second component of these vectors is world Z.
        glm::vec2 right{ahead.y, -ahead.x};
        intent.move = right * stick.x + ahead * stick.y;

        intent.sprint = Held(input, kSprint);
        intent.block = Held(input, kBlock);
        intent.aim = Held(input, kAim);
        if (intent.aim) intent.aimDirection = forward;
        if (Down(input, kCrouch)) crouchOn_ = !crouchOn_;
        intent.jump = Down(input, kJump);
        intent.lightAttack = Down(input, kAttack);
        intent.heavyAttack = Down(input, kHeavyAttack);
        intent.fire = Down(input, kFire);
        intent.lockOn = Down(input, kLockOn);
        intent.switchTarget = Down(input, kSwitchTarget);
        intent.mount = Down(input, kMount);
        intent.interact = Down(input, kInteract);
        // When two slots are pressed in the same frame the higher one wins: Weapon2 and Weapon5
        // together give slot 4. Slots count from 0.
        for (int slot = 0; slot < 7; ++slot) {
            if (Down(input, static_cast<Action>(kWeapon1 + slot))) {
                intent.equipSlot = static_cast<int8_t>(slot);
            }
        }
        if (Down(input, kHealthKit)) onHealthKit.Invoke();
        if (Down(input, kGrenade)) onGrenade.Invoke();
    }
    // A stance is not an input: the lock leaves a crouching character crouched.
    intent.crouch = crouchOn_;
    intent.look = look_;
    control_->Write(intent);
}

}  // namespace kits
