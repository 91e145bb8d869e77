// Navigation's share of loading a scene: builds the scene's mesh across frames while the scene
// loads (a few milliseconds of main-thread work a frame, tiles on worker threads) and puts it in
// use as the scene activates.
#pragma once

#include <chrono>

#include "engine/navigation/nav_mesh_build.h"
#include "engine/scene/scene_load_task.h"

namespace engine {

class NavigationSystem;

class NavMeshLoadTask : public SceneLoadTask {
  public:
    static constexpr std::chrono::microseconds kFrameBudget{4000};

    NavMeshLoadTask(NavigationSystem& system, NavGeometry geometry)
        : system_(system), build_(std::move(geometry)) {}

    float Step() override { return build_.Step(kFrameBudget); }
    void Finish() override { build_.Finish(); }
    void Activate() override;

  private:
    NavigationSystem& system_;
    NavMeshBuild build_;
};

}  // namespace engine
