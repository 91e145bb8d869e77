// Work another module does for a scene between building its objects and waking them (a
// navigation mesh, for one), without the scene module knowing that module. Each registered
// factory is asked for a task once the new scene's objects exist, still held inactive. An
// asynchronous load steps the tasks once a frame, their progress filling the upper half of the
// load's 0..0.9; activation waits for every task, and each task's Activate runs after the old
// scene has left and before the new one wakes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class World;

// The objects of a scene being loaded.
struct LoadingScene {
    struct Root {
        Object* object;
        bool active;  // as the file gives it; the root is held inactive while loading
    };
    World* world = nullptr;
    std::vector<Root> roots;
};

class SceneLoadTask {
  public:
    virtual ~SceneLoadTask() = default;
    // Does a slice of the work without holding the frame up for long; returns the fraction
    // done, 1 once finished.
    virtual float Step() = 0;
    // Does everything left, now (scenes loaded at once).
    virtual void Finish() = 0;
    // The old scene has gone; the new scene's objects wake right after this.
    virtual void Activate() = 0;
};

// Returns nullptr when the module has nothing to do for that scene.
using SceneLoadTaskFactory = std::function<std::unique_ptr<SceneLoadTask>(const LoadingScene&)>;

}  // namespace engine
