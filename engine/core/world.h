// The scene runtime: owns the objects, the clock, the random generator, the preference store, the
// OS services and the systems, and runs the frame.
//
// Frame order (Step): systems' BeginFrame → pending Starts → fixed steps (each: FixedUpdate
// hooks, then systems' FixedStep) → pending Starts → Update → routines → scheduled calls →
// LateUpdate → OnGUI → render callback → end of frame (due delayed destroys, destroy queue,
// preference commit, systems' EndFrame).
//
// Lifecycle: a component is awoken once, when its object is first active in the hierarchy (at
// once when created on an active object); enabled/disabled on every change of its object's
// activation in the hierarchy and of its own `enabled`; started once, before its first Update,
// only while enabled. Starts always wait for the next start pass of the frame, so everything
// activated together is awoken and enabled before any of it starts.
//
// Every hook, routine step and scheduled call runs in the error boundary: an exception is logged
// as "{path}: {Type}.{hook}: {what}" and the frame goes on with the next call.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/os_services.h"
#include "engine/core/player_notices.h"
#include "engine/core/preference_store.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/schedule.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class Assets;
class SceneManager;
class Prefab;
template <class T>
class AssetRef;

struct WorldOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    std::unique_ptr<PreferenceStore> prefs;  // default: in memory
    std::unique_ptr<OsServices> os;          // default: headless, recording
    double fixedFrameStep = 1.0 / 60;        // frame length of Step() on the virtual clock
    bool virtualClock = true;                // false: Step() measures real elapsed time
};

class World;

// While one of these lives, objects and components that become active get no hooks; when the
// last one ends, every object touched meanwhile is brought up to date in the order it was first
// touched (awake and enable per component), and starts follow in the next start pass. Scene
// loading and prefab instantiation build their trees under one so that fields are filled before
// Awake runs and the whole batch is awake before anything starts.
class [[nodiscard]] LifecycleSuspension {
  public:
    explicit LifecycleSuspension(World& world);
    ~LifecycleSuspension();
    LifecycleSuspension(const LifecycleSuspension&) = delete;
    LifecycleSuspension& operator=(const LifecycleSuspension&) = delete;

  private:
    World* world_;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    const Random& GetRandom() const { return random_; }
    PreferenceStore& GetPrefs() { return *prefs_; }
    const PreferenceStore& GetPrefs() const { return *prefs_; }
    OsServices& GetOs() { return *os_; }
    // What the player should be told about saving and loading; the menu shows them.
    PlayerNotices& GetNotices() { return notices_; }
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Installed by the scene module; a SetupError when missing.
    Assets& GetAssets();
    SceneManager& GetScenes();
    void SetAssets(std::shared_ptr<Assets> assets) { assets_ = std::move(assets); }
    void SetScenes(std::shared_ptr<SceneManager> scenes) { scenes_ = std::move(scenes); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // --- Objects ---
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Defined by the scene module.
    Object& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr);
    Object& Instantiate(const AssetRef<Prefab>& prefab, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr);

    // Takes effect at the end of the frame (or of the frame in which `delay` scaled seconds have
    // passed): OnDisable, then OnDestroy, then removal; Refs read empty afterwards. Destroying an
    // object destroys its children.
    void Destroy(Object& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // Runs the destroy hooks now; Refs read empty at once. The memory lives to the end of the
    // frame, so code still running on the object returns safely.
    void DestroyImmediate(Object& object);
    void DestroyImmediate(Component& component);
    // Scene replacement: destroys now every root object not marked DontDestroyOnLoad.
    void DestroyAllExceptSurvivors();
    // Destroys now, in hierarchy order, every root object for which `doomed` holds. They leave
    // the root list in one sweep at the end, so leaving a scene of many top-level objects costs
    // time in proportion to their number.
    void DestroyRootsImmediate(const std::function<bool(const Object&)>& doomed);

    LifecycleSuspension SuspendLifecycle() { return LifecycleSuspension(*this); }
    bool LifecycleSuspended() const { return suspendDepth_ > 0; }

    // --- Queries (objects active in the hierarchy unless said otherwise) ---
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    // "Root/Child/Leaf", active or not.
    Object* Find(std::string_view path) const;
    const std::vector<Object*>& RootObjects() const { return roots_; }
    size_t ObjectCount() const { return objectCount_; }

    // --- Frames ---
    // One frame: fixedFrameStep seconds on the virtual clock, else the real time since the
    // previous Step.
    void Step();
    // One frame of the given real length (the window frontend's clock).
    void Step(double realDt);
    void RunFrames(int frames);
    // Steps until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    // True while a Step runs: what the world's own components feed then is not input from
    // outside (recordings leave it out; a replay's world feeds it again by itself).
    bool InFrame() const { return inFrame_; }
    void SetRenderCallback(std::function<void(World&)> render) { render_ = std::move(render); }

    // `exitCode` is what the process should end with; a failure (non-zero) is never replaced
    // by a later clean quit.
    void RequestQuit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode_ == 0) exitCode_ = exitCode;
    }
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    // Destroys every object (with hooks), commits preferences, drops the systems. Idempotent;
    // the destructor calls it.
    void Shutdown();

    // --- Routines and scheduled calls (usually reached through Component) ---
    RoutineHandle StartCoroutine(Component& owner, Routine routine);
    void StopCoroutine(RoutineHandle handle) { routines_.Stop(handle); }
    void StopAllCoroutines(const Component& owner) { routines_.StopAll(owner); }
    bool IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
    ScheduleHandle Invoke(Component& owner, std::function<void()> call, float delay, float interval,
                          std::string name);
    Scheduler& GetScheduler() { return scheduler_; }

    // Components registered for a per-frame hook (Update, FixedUpdate, LateUpdate, OnGUI): only
    // classes that override it are there, enabled or not.
    size_t HookListSize(Hook hook) const;
    // Hook-list entries visited so far (all per-frame hooks together).
    uint64_t HookVisits() const { return hookVisits_; }
    // Fixed steps run since the world started.
    uint64_t FixedStepCount() const { return fixedStepCount_; }
    // Changes made to any transform of this world through its setters (see Transform::ChangeStamp).
    uint64_t TransformChanges() const { return transformChanges_; }

  private:
    friend class Object;
    friend class Component;
    friend class LifecycleSuspension;

    enum FrameList { kUpdate, kFixedUpdate, kLateUpdate, kOnGUI, kFrameListCount };
    struct DelayedDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };

    void Attached(Component& component);
    void ActivationChanged(Object& root);
    void Refresh(Component& component);
    void RefreshObject(Object& object);
    void ResumeLifecycle();
    void QueueStart(Component& component);
    void RunStarts();
    void CallHook(Component& component, Hook hook);
    template <class Call>
    void RunFrameList(FrameList list, Hook hook, Call call);
    void RunFixedSteps(double scaledDt);
    void RunSystems(void (System::*phase)(World&), const char* phaseName);
    void EndOfFrame();
    void DrainDestroyQueues();
    // Tells the player once when preferences have not reached the disk for a while.
    void WatchCommitFailures();
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void Unlink(Component& component);
    void RemoveRoot(Object& object);
    void CompactFrameLists();
    void FreeDestroyed();

    WorldOptions options_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    Time time_;
    Random random_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<OsServices> os_;
    PlayerNotices notices_;
    std::shared_ptr<Assets> assets_;
    std::shared_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order; null once destroyed
    size_t objectCount_ = 0;
    std::vector<Object*> roots_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;

    std::vector<Component*> frameLists_[kFrameListCount];
    size_t frameListHoles_ = 0;
    uint64_t hookVisits_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Object*> pendingActivation_;
    int suspendDepth_ = 0;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    RoutineRunner routines_;
    Scheduler scheduler_;
    std::function<void(World&)> render_;
    std::chrono::steady_clock::time_point lastStep_;
    bool clockStarted_ = false;
    double fixedAccumulator_ = 0;
    uint64_t fixedStepCount_ = 0;
    uint64_t transformChanges_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    int exitCode_ = 0;
    bool shutDown_ = false;
    std::optional<double> commitFailingSince_;  // unscaled time of the first failed commit
    bool sweepRootsLater_ = false;              // inside DestroyRootsImmediate
};

template <class T>
T* World::FindObjectOfType() const {
    for (const auto& o : objects_) {
        if (!o || !o->ActiveInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
        if (!o || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) found.push_back(t);
    }
    return found;
}

}  // namespace engine
