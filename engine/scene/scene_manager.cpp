/*
 * Turns scene names into live objects by passing a Job through reading, building, load tasks and
 * activation. Asynchronous loads wait in jobs_, where EndOfFrame advances only the front one,
 * resuming from its builder and two task flags; LoadSceneNow runs the same stages on a local Job
 * in one call. Both end in Activate, which clears the old roots before the tasks activate and the
 * new roots wake. Problems collect in the job's errors, then move to lastErrors_.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_builder.h"

namespace engine {

// The builder points into json and errors, so it is declared after them and destroyed first.
// Queued jobs sit behind unique_ptr, which keeps those addresses fixed while jobs_ changes.
struct SceneManager::Job {
    std::string name;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    Json json;
    std::vector<LoadError> errors;
    std::unique_ptr<SceneBuilder> builder;
    std::vector<std::unique_ptr<SceneLoadTask>> tasks;
    bool tasksMade = false;
    bool tasksDone = false;
};

SceneManager::SceneManager(World& world) : world_(world) {}
// Defaulted here because destroying jobs_ needs the complete Job type, which the header only
// declares.
SceneManager::~SceneManager() = default;

std::string SceneManager::ScenePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".scene.json";
}

bool SceneManager::CheckSceneName(std::string_view name, std::string* error) {
    if (name.empty()) {
        *error = "empty scene name";
        return false;
    }
    // The empty test above must come first, since front() needs a character. Two dots are refused
    // anywhere, so "a..b" fails as well.
    if (name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.front() == '.' ||
        name.find('\0') != std::string_view::npos) {
        *error = fmt::format(
            "\"{}\" is not a scene name (scenes are looked up by plain name "
            "under scenes/)",
            name);
        return false;
    }
    return true;
}

bool SceneManager::SceneExists(std::string_view name, std::string* error) const {
    if (!CheckSceneName(name, error)) return false;
    Assets& assets = world_.GetAssets();
    if (!assets.CheckExists(ScenePath(name), error)) {
        *error = fmt::format("unknown scene \"{}\" (no {})", name, assets.Label(ScenePath(name)));
        return false;
    }
    return true;
}

void SceneManager::Report(const std::vector<LoadError>& errors) {
    for (const LoadError& e : errors) LogError("{}", e.Text());
}

bool SceneManager::ReadScene(Assets& assets, std::string_view name, Json* out,
                             std::vector<LoadError>* errors) {
    std::string path = ScenePath(name);
    std::string error;
    std::filesystem::path file;
    // A refused name never reaches Resolve, and error holds the message of whichever check failed.
    if (!CheckSceneName(name, &error) || !assets.Resolve(path, &file, &error)) {
        errors->push_back({"", "", "", error});
        return false;
    }
    LoadError readError;
    if (!ReadJsonFile(file, assets.Label(path), out, &readError)) {
        // Matches the reader's message text, so rewording it there would switch off this
        // friendlier error.
        if (readError.message == "no such file") {
            readError = {"", "", "",
                         fmt::format("unknown scene \"{}\" (no {})", name, assets.Label(path))};
        }
        errors->push_back(readError);
        return false;
    }
    if (!out->is_object() || !out->contains("objects")) {
        errors->push_back({assets.Label(path), "", "", "a scene file holds {\"objects\": [...]}"});
        return false;
    }
    // An unknown key is reported but does not fail the read, so a true result can still come with
    // errors.
    for (const auto& [key, value] : out->items()) {
        if (key != "objects") {
            errors->push_back({assets.Label(path), "", "", fmt::format("unknown key \"{}\"", key)});
        }
    }
    return true;
}

// Reads the file and queues its objects; false when there is nothing to build.
bool SceneManager::Start(Job& job) {
    Assets& assets = world_.GetAssets();
    if (!ReadScene(assets, job.name, &job.json, &job.errors)) return false;
    std::string label = assets.Label(ScenePath(job.name));
    job.builder = std::make_unique<SceneBuilder>(world_, assets, label, &job.errors);
    job.builder->QueueObjects(job.json["objects"], nullptr);
    return true;
}

void SceneManager::MakeTasks(Job& job) {
    job.tasksMade = true;
    LoadingScene scene;
    scene.world = &world_;
    for (const auto& root : job.builder->Roots()) {
        // A root that no longer resolves to an object is left out, so factories receive only
        // non-null pointers.
        if (Object* object = root.object.Get()) scene.roots.push_back({object, root.active});
    }
    for (const SceneLoadTaskFactory& factory : taskFactories_) {
        if (auto task = factory(scene)) job.tasks.push_back(std::move(task));
    }
}

bool SceneManager::StepTasks(Job& job) {
    float done = 0;
    bool all = true;
    for (const auto& task : job.tasks) {
        const float fraction = std::clamp(task->Step(), 0.0f, 1.0f);
        done += fraction;
        // Each task must reach 1 by itself; with no tasks, all stays true and the stage passes at
        // once.
        all = all && fraction >= 1;
    }
    if (!job.tasks.empty()) {
        done /= static_cast<float>(job.tasks.size());
        // Two tasks at 1 and 0.5 average 0.75, giving 0.9 * (0.5 + 0.375) = 0.7875.
        job.op->progress = 0.9f * (0.5f + 0.5f * done);
    }
    return all;
}

void SceneManager::Activate(Job& job) {
    // Objects of loads still waiting in the queue belong to a later scene.
    std::vector<const Object*> keep;
    // Only the front job ever has a builder, so this matters when LoadSceneNow runs during an
    // asynchronous load: the half-built roots must outlive the switch.
    for (const auto& other : jobs_) {
        if (!other->builder || other.get() == &job) continue;
        for (const auto& root : other->builder->Roots()) keep.push_back(root.object.Get());
    }
    for (const auto& root : job.builder->Roots()) keep.push_back(root.object.Get());
    // std::less gives a total order even for unrelated pointers, which the built-in < does not
    // promise; the sort and the search must use the same order.
    const std::less<const Object*> before;
    std::sort(keep.begin(), keep.end(), before);
    world_.DestroyRootsImmediate([&](const Object& root) {
        return !root.SurvivesSceneLoad() && !root.IsDestroyed() &&
               !std::binary_search(keep.begin(), keep.end(), &root, before);
    });
    for (const auto& task : job.tasks) task->Activate();
    job.builder->ActivateRoots();
    // Set after the roots wake, so code run by their waking still reads the previous scene's name.
    activeScene_ = job.name;
    job.op->progress = 1;
    job.op->isDone = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto job = std::make_unique<Job>();
    job->name = std::string(name);
    std::string error;
    // Checks only the name and the file's presence, so a bad name fails at once; the contents are
    // read later in EndOfFrame, which can still refuse them.
    if (!SceneExists(name, &error)) {
        LogError("LoadSceneAsync: {}", error);
        lastErrors_ = {{"", "", "", error}};
        job->op->error = error;
        job->op->isDone = true;
        return job->op;
    }
    // Copied before the move below empties job.
    std::shared_ptr<AsyncOperation> op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    Job job;
    job.name = std::string(name);
    bool readable = Start(job);
    if (readable) {
        job.builder->Finish();
        MakeTasks(job);
        // Finish takes the place of stepping here, so every task is complete before Activate.
        for (const auto& task : job.tasks) task->Finish();
        Activate(job);
    }
    Report(job.errors);
    lastErrors_ = std::move(job.errors);
    return readable;
}

void SceneManager::EndOfFrame() {
    if (jobs_.empty()) return;
    Job& job = *jobs_.front();
    if (!job.builder) {
        if (!Start(job)) {
            Report(job.errors);
            // Takes the text before errors is moved away; the fallback guards errors[0] against an
            // empty list.
            job.op->error = job.errors.empty() ? "the scene cannot be read" : job.errors[0].Text();
            lastErrors_ = std::move(job.errors);
            job.op->isDone = true;
            jobs_.pop_front();
            return;
        }
    }
    // Other modules' scene work fills the upper half of the progress, when there is any.
    const float buildShare = taskFactories_.empty() ? 1.0f : 0.5f;
    if (!job.builder->Done()) {
        job.builder->Step(workPerFrame_);
        // At least 1, so an empty scene does not divide by zero. With factories registered, 50 of
        // 200 units give 0.9 * 0.5 * 0.25 = 0.1125.
        size_t total = std::max<size_t>(job.builder->TotalWork(), 1);
        job.op->progress = 0.9f * buildShare * static_cast<float>(job.builder->DoneWork()) /
                           static_cast<float>(total);
        if (!job.builder->Done()) return;
    }
    if (!job.tasksDone) {
        if (!job.tasksMade) {
            MakeTasks(job);
            if (waitForLoadTasks_) {
                for (const auto& task : job.tasks) task->Finish();
            }
        }
        // Runs even after Finish above, because tasksDone depends on the fractions that Step
        // returns.
        if (!StepTasks(job)) return;
        job.tasksDone = true;
        // The finished build holds at 0.9 for one frame before activating, so whoever watches
        // the operation sees the hold point (loading screens show it as complete).
        job.op->progress = 0.9f;
        Report(job.errors);
        return;
    }
    // Checked again every frame; while held back, the job stays at the front and later loads wait
    // behind it.
    if (!job.op->allowSceneActivation) return;
    Activate(job);
    lastErrors_ = std::move(job.errors);
    jobs_.pop_front();
}

}  // namespace engine
