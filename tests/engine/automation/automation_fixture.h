/*
 * Gives each test its own world in which script commands can be checked from both sides: by the
 * text the runner prints and by the C++ state of the probe. Type registration happens while the
 * world's options are being built, so the scene loaded in SetUp can already name the probe type. A
 * test then passes script text to Run, which parses it and executes it against that same world.
 * World state and captured output both carry over between Run calls within one test.
 */
#pragma once
// A headless world with the Panel fixture scene loaded, a probe component that scripts poke at,
// and a helper that runs script text through the runner.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script_parser.h"
#include "engine/automation/script_runner.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

namespace engine::testing {

enum class ProbeMode { Slow, Fast };

class AutomationProbe : public Component {
  public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    ProbeMode mode = ProbeMode::Slow;
    Ref<Object> other;
    Ref<Image> icon;
    std::vector<int> steps;
    int keyDowns = 0;
    int framesHeld = 0;
    float throttle = 0;

    // Scripts reach the probe through these strings alone, so a field or method added to the class
    // must also be listed here before a script can set, expect or call it.
    static void Reflect(TypeBuilder<AutomationProbe>& t) {
        t.Field("count", &AutomationProbe::count);
        t.Field("speed", &AutomationProbe::speed);
        t.Field("label", &AutomationProbe::label);
        t.Field("flag", &AutomationProbe::flag);
        t.Field("mode", &AutomationProbe::mode);
        t.Field("other", &AutomationProbe::other);
        t.Field("icon", &AutomationProbe::icon);
        t.Field("steps", &AutomationProbe::steps);
        t.Field("keyDowns", &AutomationProbe::keyDowns);
        t.Field("framesHeld", &AutomationProbe::framesHeld);
        t.Field("throttle", &AutomationProbe::throttle);
        t.Method("Bump", &AutomationProbe::Bump);
        t.Method("Add", &AutomationProbe::Add);
        t.Method("Rename", &AutomationProbe::Rename);
        t.Method("SetMode", &AutomationProbe::SetMode);
        t.Method("Aim", &AutomationProbe::Aim);
        t.Method("Say", &AutomationProbe::Say);
        t.Method("Explode", &AutomationProbe::Explode);
    }

    // Samples G once per frame. Held for three frames, G adds 1 to keyDowns and 3 to framesHeld,
    // which lets tests tell a press from a hold.
    void Update() override {
        InputSystem& input = InputSystem::Of(GetWorld());
        if (input.GetKeyDown(KeyCode::G)) ++keyDowns;
        if (input.GetKey(KeyCode::G)) ++framesHeld;
        throttle = input.GetAxis("Throttle");
    }

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Rename(std::string name) { label = std::move(name); }
    void SetMode(ProbeMode m) { mode = m; }
    void Aim(Object* target) { other = Ref<Object>(target); }
    void Say(std::string what) { LogInfo("probe says {}", what); }
    void Explode() { throw SetupError("boom"); }
};

// Runs again for every test, because each fixture object builds its own world options, so the
// registration calls have to tolerate repeats. The enum numbers must match the declaration order
// of ProbeMode: Slow is 0 and Fast is 1.
inline void RegisterProbe() {
    RegisterEngineTypes();
    RegisterEnum<ProbeMode>("AutomationProbeMode", {{"Slow", 0}, {"Fast", 1}});
    RegisterComponent<AutomationProbe>("AutomationProbe");
}

inline WorldOptions PanelWorldOptions() {
    RegisterProbe();
    WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/tests/engine/automation/fixtures";
    return options;
}

class AutomationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AddDefaultSystems(world);
        // A fatal failure in SetUp keeps the test body from running, so Probe() is not called on a
        // scene that did not load.
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("Panel"));
        ASSERT_TRUE(world.GetScenes().LastErrors().empty());
    }

    // Runs `text` as the script "test.script"; the transcript and errors land in out / err.
    int Run(std::string_view text) {
        // The runner is new on each call while out and err are members, so a second Run appends to
        // the text of the first.
        ScriptRunner runner(world, out, err);
        if (screenshot) runner.SetScreenshotHook(screenshot);
        return runner.Run(ParseScript(text, "test.script"));
    }

    AutomationProbe& Probe() { return *world.Find("Canvas")->GetComponent<AutomationProbe>(); }

    World world{PanelWorldOptions()};
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner::ScreenshotHook screenshot;
};

}  // namespace engine::testing
