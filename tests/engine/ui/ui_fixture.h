#pragma once
// A headless world with the UI system and helpers that build small canvases in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace engine::testing {

// Records the calls an event list makes to it, so tests can check order and arguments.
class CallRecorder : public Component {
  public:
    std::vector<std::string> calls;

    static void Reflect(TypeBuilder<CallRecorder>& t) {
        t.Method("Record", &CallRecorder::Record);
        t.Method("Ping", &CallRecorder::Ping);
    }
    void Record(std::string what) { calls.push_back(std::move(what)); }
    void Ping() { calls.push_back("ping"); }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() : ui(world.AddSystem<UiSystem>(world)) {
        RegisterUiTypes();
        RegisterComponent<CallRecorder>("UiTestCallRecorder");
    }

    Object& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Object& object = world.CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A rect at screen position (x, y) (top-left, y down) of size w x h inside a full-screen
    // parent at scale 1, expressed through a top-left anchor and pivot.
    static RectTransform& Place(Object& object, float x, float y, float w, float h) {
        RectTransform& rect = object.GetComponent<RectTransform>()
                                  ? *object.GetComponent<RectTransform>()
                                  : object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
        rect.anchoredPosition = {x, -y};
        rect.sizeDelta = {w, h};
        return rect;
    }

    Object& MakeImage(const std::string& name, Object& parent, float x, float y, float w, float h) {
        Object& object = world.CreateObject(name, &parent);
        Place(object, x, y, w, h);
        object.AddComponent<Image>();
        return object;
    }

    // A button that appends its name to `clicks` when clicked.
    Button& MakeButton(const std::string& name, Object& parent, float x, float y, float w,
                       float h) {
        Object& object = MakeImage(name, parent, x, y, w, h);
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    World world;
    UiSystem& ui;
    std::vector<std::string> clicks;
};

}  // namespace engine::testing
