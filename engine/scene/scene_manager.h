// Loads scenes by name (assets/scenes/NAME.scene.json). An asynchronous load builds a slice of
// the scene at the end of each frame, its progress running from 0 to 0.9 with the work done;
// then, unless held back with allowSceneActivation = false, it replaces every object of the old
// scene except those marked to survive, and wakes the new ones together. Loads queue up in the
// order they were asked for. Other modules add their own scene work (SceneLoadTask) through
// AddLoadTask.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/scene/json_file.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_load_task.h"

namespace engine {

class Assets;
class SceneBuilder;
class World;

class SceneManager {
  public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // An unknown or refused name, or a file that cannot be read, is logged and comes back done
    // at progress 0 with its `error` set, the current scene staying as it is.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds and activates at once (start-up, tests). False when the scene cannot be read; the
    // problems inside a readable scene are in LastErrors() and the log.
    bool LoadSceneNow(std::string_view name);
    const std::string& GetActiveSceneName() const { return activeScene_; }

    // Scene names are file names under assets/scenes: no folders, no "..".
    static bool CheckSceneName(std::string_view name, std::string* error);
    // The name is valid and its file exists.
    bool SceneExists(std::string_view name, std::string* error) const;
    // Asset path of a scene ("scenes/Boot.scene.json").
    static std::string ScenePath(std::string_view name);
    // Reads a scene file and checks its outline ({"objects": [...]}); false when there is
    // nothing to build. The validator shares it.
    static bool ReadScene(Assets& assets, std::string_view name, Json* out,
                          std::vector<LoadError>* errors);

    // Every scene loaded from now on gets a task from `factory` (see SceneLoadTask).
    void AddLoadTask(SceneLoadTaskFactory factory) { taskFactories_.push_back(std::move(factory)); }

    // Objects created plus components filled per frame while loading asynchronously.
    void SetWorkPerFrame(size_t units) { workPerFrame_ = units == 0 ? 1 : units; }
    bool IsLoading() const { return !jobs_.empty(); }
    // Headless runs step frames far faster than real time, so load tasks that work on other
    // threads (navigation tiles) would finish after a number of frames that depends on the
    // machine. Waiting for them in the frame the build completes keeps such runs repeatable.
    void SetWaitForLoadTasks(bool wait) { waitForLoadTasks_ = wait; }
    // Problems found in the last scene activated (or refused).
    const std::vector<LoadError>& LastErrors() const { return lastErrors_; }

    // Called at the end of every frame (by the scene system).
    void EndOfFrame();

  private:
    struct Job;

    bool Start(Job& job);
    void MakeTasks(Job& job);
    // Steps the job's tasks once; true when all are done.
    bool StepTasks(Job& job);
    void Activate(Job& job);
    void Report(const std::vector<LoadError>& errors);

    World& world_;
    std::deque<std::unique_ptr<Job>> jobs_;
    std::string activeScene_;
    std::vector<LoadError> lastErrors_;
    size_t workPerFrame_ = 250;
    bool waitForLoadTasks_ = false;
    std::vector<SceneLoadTaskFactory> taskFactories_;
};

}  // namespace engine
