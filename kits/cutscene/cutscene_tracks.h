// What a cut scene is authored from: camera shots, objects switched on or off at given times,
// and subtitle lines. Every time is in seconds from the start of the cut scene.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/cutscene/cutscene_ease.h"

namespace kits {

// One point of a shot: the camera arrives here `duration` seconds after the previous point,
// eased by `ease`. The first point's duration is how long the shot holds still before moving.
struct CutsceneCameraKey {
    glm::vec3 position{0, 0, 0};
    float duration = 0;
    CutsceneEase ease = CutsceneEase::EaseInOut;

    static void Reflect(engine::TypeBuilder<CutsceneCameraKey>& t);
};

// A shot runs from `at` until the next shot begins (a cut) or the cut scene ends; after its last
// point the camera stays there. The camera looks at `lookAt` when set, else at `lookAtPoint`.
struct CutsceneShot {
    float at = 0;
    std::vector<CutsceneCameraKey> keys;
    engine::Ref<engine::Object> lookAt;
    glm::vec3 lookAtPoint{0, 0, 0};

    static void Reflect(engine::TypeBuilder<CutsceneShot>& t);

    // Where the camera is `seconds` into the shot; the origin for a shot without points.
    glm::vec3 PositionAt(float seconds) const;
    // Where the camera looks.
    glm::vec3 Target() const;
    // When the camera reaches the last point, from the start of the cut scene.
    float End() const;
};

// Switches `target` on (or off) once the cut scene reaches `at`.
struct CutsceneActivation {
    float at = 0;
    engine::Ref<engine::Object> target;
    bool active = true;

    static void Reflect(engine::TypeBuilder<CutsceneActivation>& t);
};

// A subtitle: `speaker` says `line`, shown from `at` for `duration` seconds.
struct CutsceneLine {
    float at = 0;
    float duration = 3;
    std::string speaker;
    std::string line;

    static void Reflect(engine::TypeBuilder<CutsceneLine>& t);
};

}  // namespace kits
