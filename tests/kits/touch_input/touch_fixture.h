#pragma once
// A headless world with the engine's systems and the touch kit registered, and helpers that
// place UI rects at screen pixels (the canvas lays out at scale 1 against 1280 x 720).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/touch_input/register_touch_input_types.h"

namespace kits::testing {

class TouchTest : public ::testing::Test {
  protected:
    TouchTest() {
        engine::RegisterEngineTypes();
        RegisterTouchInputTypes();
        engine::AddDefaultSystems(world);
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // A rect with its top-left at screen (x, y), anchored at the parent's top-left.
    static engine::RectTransform& Place(engine::Object& object, float x, float y, float w,
                                        float h) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) rect = &object.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {x, -y};
        rect->sizeDelta = {w, h};
        return *rect;
    }

    engine::Object& MakeRect(const std::string& name, engine::Object& parent, float x, float y,
                             float w, float h) {
        engine::Object& object = world.CreateObject(name, &parent);
        Place(object, x, y, w, h);
        object.AddComponent<engine::Image>();
        return object;
    }

    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    engine::UiSystem& Ui() { return *world.GetSystem<engine::UiSystem>(); }

    engine::World world;
    engine::Object* canvas = nullptr;
};

}  // namespace kits::testing
