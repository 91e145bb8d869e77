/*
 * Owns a world's objects and takes their components through waking, frames and destruction.
 * Refresh compares a component's flags with what it has been told so far and calls the hooks that
 * are due; the runnable_ flag then lets RunFrameList call its per-frame hooks. Step fixes the
 * order of a frame, from the clock through starts, fixed steps, updates, routines and scheduled
 * calls to rendering and EndOfFrame. Destroyed objects are detached at once, but their memory is
 * parked until FreeDestroyed, so loops that still hold raw pointers to them can finish.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/error_boundary.h"
#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/core/memory_preference_store.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
// Seconds a preferences commit may keep failing before the player is told.
constexpr double kLastingCommitFailure = 3.0;
constexpr size_t kPrefetchAhead = 8;

// The position in this array is also the index into frameLists_ and hookSlot_, so its order has to
// agree with the FrameList constants passed to RunFrameList.
constexpr Hook kFrameListHooks[] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate, Hook::OnGUI};

// Indexed by the enum's value, so the names must stand in the order in which Hook declares them.
const char* HookName(Hook hook) {
    static constexpr const char* kNames[] = {
        "Awake",         "OnEnable",         "OnDisable",      "Start",     "Update",
        "FixedUpdate",   "LateUpdate",       "OnGUI",          "OnDestroy", "OnTriggerEnter",
        "OnTriggerExit", "OnCollisionEnter", "OnCollisionExit"};
    return kNames[static_cast<size_t>(hook)];
}

// A parent goes in before its children, and DestroyNow calls its hooks in this order.
void CollectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children()) CollectTree(*child, out);
}

}  // namespace

// While at least one suspension lives, Refresh merely notes the object. The end of the last one
// runs the hooks held back, from inside its destructor.
LifecycleSuspension::LifecycleSuspension(World& world) : world_(&world) {
    ++world.suspendDepth_;
}

LifecycleSuspension::~LifecycleSuspension() {
    world_->ResumeLifecycle();
}

// The other initializers read options_ rather than the moved-from parameter, so options_ has to be
// declared before the members built from it.
World::World(WorldOptions options)
    : options_(std::move(options)),
      assetsDir_(options_.assetsDir),
      dataDir_(options_.dataDir),
      random_(options_.seed),
      prefs_(std::move(options_.prefs)),
      os_(std::move(options_.os)) {
    // Filling both gaps here lets the rest of the class use prefs_ and os_ without a null check.
    if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
    if (!os_) os_ = std::make_unique<HeadlessOsServices>(dataDir_);
    os_->SetQuitHandler([this] { RequestQuit(); });
}

World::~World() {
    Shutdown();
}

Assets& World::GetAssets() {
    if (!assets_) throw SetupError("no asset loader is installed in this world");
    return *assets_;
}

SceneManager& World::GetScenes() {
    if (!scenes_) throw SetupError("no scene manager is installed in this world");
    return *scenes_;
}

// --- Objects ---

Object& World::CreateObject(std::string name, Object* parent) {
    if (parent && (parent->destroyed_ || parent->world_ != this)) {
        throw SetupError(fmt::format("cannot create \"{}\" under \"{}\": not alive in this world",
                                     name, parent->GetPath()));
    }
    std::unique_ptr<Object> created(new Object(*this, std::move(name)));
    Object& object = *created;
    // Lets DestroyNow take the owning pointer out of objects_ without a search. FreeDestroyed
    // renumbers the indices when it closes the gaps.
    object.storageIndex_ = objects_.size();
    objects_.push_back(std::move(created));
    ++objectCount_;
    if (parent) {
        object.parent_ = parent;
        object.transform_.parent_ = &parent->transform_;
        parent->children_.push_back(&object);
        // Under an inactive parent the new object starts inactive, so its components do not get
        // Awake until the parent is activated.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&object);
        object.activeInHierarchy_ = true;
    }
    return object;
}

void World::RemoveRoot(Object& object) {
    // Destroyed roots of a batch are swept out together; anything else (a root that a hook
    // puts under a parent) leaves at once, so no object is ever both a root and a child.
    if (sweepRootsLater_ && object.destroyed_) return;
    std::erase(roots_, &object);
}

// A component enters the lists of the hooks its type overrides even while it is disabled;
// runnable_ decides whether it is called. The slot kept for each list lets Unlink find the entry
// directly.
void World::Attached(Component& component) {
    for (int list = 0; list < kFrameListCount; ++list) {
        if (!component.type_->Overrides(kFrameListHooks[list])) continue;
        component.hookSlot_[list] = static_cast<uint32_t>(frameLists_[list].size());
        frameLists_[list].push_back(&component);
    }
    Refresh(component);
}

// --- Lifecycle ---

void World::CallHook(Component& component, Hook hook) {
    if (!component.type_->Overrides(hook)) return;
    RunGuarded(
        [&] {
            // The per-frame hooks have no case here because RunFrameList calls them itself.
            switch (hook) {
                case Hook::Awake:
                    component.Awake();
                    break;
                case Hook::OnEnable:
                    component.OnEnable();
                    break;
                case Hook::OnDisable:
                    component.OnDisable();
                    break;
                case Hook::Start:
                    component.Start();
                    break;
                case Hook::OnDestroy:
                    component.OnDestroy();
                    break;
                default:
                    break;
            }
        },
        [&] { return component.Describe() + "." + HookName(hook); });
}

// Brings one component in line with its enabled and active flags; calling it again with nothing
// changed does nothing. Awake needs only an active object, so a disabled component there gets
// Awake at once, but OnEnable and Start wait until it is enabled.
void World::Refresh(Component& component) {
    if (component.destroyed_) return;
    Object& object = *component.object_;
    if (suspendDepth_ > 0) {
        // The flag keeps an object to one pending entry however many of its components ask;
        // ResumeLifecycle later refreshes them all.
        if (!object.activationPending_) {
            object.activationPending_ = true;
            pendingActivation_.push_back(&object);
        }
        return;
    }
    if (object.activeInHierarchy_ && !component.awoken_) {
        // Set before the call, so a nested Refresh from inside Awake does not wake the component a
        // second time. live_ is set ahead of its hooks below for the same reason.
        component.awoken_ = true;
        CallHook(component, Hook::Awake);
    }
    // Hooks may change the state again (disable themselves, deactivate the object); every
    // nested change runs its own Refresh, so re-read the state after each call.
    const bool wanted = component.enabled_ && object.activeInHierarchy_ && component.awoken_ &&
                        !component.destroyed_;
    if (wanted && !component.live_) {
        component.live_ = true;
        CallHook(component, Hook::OnEnable);
        // OnEnable may have switched the component off again, in which case the nested Refresh has
        // already called OnDisable and nothing may be made runnable.
        if (component.live_) {
            // A component that has had its Start runs again at once. A new one waits for
            // RunStarts, so its Start comes before its first Update.
            if (component.started_) {
                component.runnable_ = true;
            } else {
                QueueStart(component);
            }
        }
    } else if (!wanted && component.live_) {
        component.live_ = false;
        component.runnable_ = false;
        CallHook(component, Hook::OnDisable);
    }
}

void World::RefreshObject(Object& object) {
    // By index: hooks may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
}

// Works in three passes: set the new state over the whole tree, stop routines, then call hooks. A
// hook therefore sees the final activity of the other objects, not a half-changed tree.
void World::ActivationChanged(Object& root) {
    std::vector<Object*> changed;
    auto update = [&](auto& self, Object& o) -> void {
        const bool active = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        // Children depend on their parent's activity and their own flag, so where an object's
        // result is unchanged the walk can leave out everything below it.
        if (active == o.activeInHierarchy_ || o.destroyed_) return;
        o.activeInHierarchy_ = active;
        changed.push_back(&o);
        for (Object* child : o.children_) self(self, *child);
    };
    update(update, root);
    for (Object* o : changed) {
        if (!o->activeInHierarchy_) {
            // Routines end when their object goes inactive; scheduled calls are left alone and
            // keep running.
            for (auto& c : o->components_) routines_.StopAll(*c);
        }
    }
    for (Object* o : changed) {
        if (!o->destroyed_) RefreshObject(*o);
    }
}

// If a hook leaves a new suspension open, the loop stops and keeps the list, and the next resume
// walks it again from the start, which is harmless for objects already up to date. A suspension
// opened and closed within a hook drains and clears the list itself, which ends this loop as well.
void World::ResumeLifecycle() {
    if (--suspendDepth_ > 0) return;
    // By index: activation may touch more objects, which join the end of the list.
    for (size_t i = 0; i < pendingActivation_.size() && suspendDepth_ == 0; ++i) {
        Object* object = pendingActivation_[i];
        object->activationPending_ = false;
        if (!object->destroyed_) RefreshObject(*object);
    }
    if (suspendDepth_ == 0) pendingActivation_.clear();
}

void World::QueueStart(Component& component) {
    // Without the queued flag, a component switched off and on again before its Start would enter
    // the queue twice.
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    startQueue_.push_back(&component);
}

void World::RunStarts() {
    // By index: a Start may create objects, whose Starts run in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component& c = *startQueue_[i];
        c.startQueued_ = false;
        // A component disabled since it was queued is dropped, not started. Its queued flag is
        // already cleared, so enabling it later queues it afresh.
        if (c.destroyed_ || c.started_ || !c.live_) continue;
        c.started_ = true;
        CallHook(c, Hook::Start);
        if (c.live_) c.runnable_ = true;
    }
    startQueue_.clear();
}

// --- Destroy ---

void World::Destroy(Object& object, float delay) {
    if (object.destroyed_) return;
    // A delayed request leaves destroyRequested_ unset, so a plain Destroy can still overtake it.
    // The delay counts scaled time and stands still while timeScale is 0.
    if (delay > 0) {
        delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(&object), {}, time_.time + delay});
        return;
    }
    if (object.destroyRequested_) return;
    // Repeated requests give one queue entry. The object stays alive and usable until
    // DrainDestroyQueues reaches it.
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component, float delay) {
    if (component.destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back(
            DelayedDestroy{{}, Ref<Component>(&component), time_.time + delay});
        return;
    }
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::DestroyImmediate(Object& object) {
    DestroyNow(object);
}

void World::DestroyImmediate(Component& component) {
    DestroyNow(component);
}

void World::DestroyAllExceptSurvivors() {
    DestroyRootsImmediate([](const Object& root) { return !root.SurvivesSceneLoad(); });
}

void World::DestroyRootsImmediate(const std::function<bool(const Object&)>& doomed) {
    // Hooks may add or remove roots, so the walk uses a copy, and roots created meanwhile are not
    // visited. RemoveRoot leaves destroyed roots in place until the outermost call sweeps them in
    // one pass, instead of searching the list once per root.
    const std::vector<Object*> roots = roots_;
    const bool outer = !sweepRootsLater_;
    sweepRootsLater_ = true;
    for (Object* root : roots) {
        if (!root->destroyed_ && doomed(*root)) DestroyNow(*root);
    }
    if (!outer) return;
    sweepRootsLater_ = false;
    std::erase_if(roots_, [](const Object* root) { return root->destroyed_; });
}

void World::Unlink(Component& component) {
    for (int list = 0; list < kFrameListCount; ++list) {
        if (!component.type_->Overrides(kFrameListHooks[list])) continue;
        // Leaves a hole instead of erasing, because RunFrameList may be walking this list by index
        // and later components would shift under it.
        frameLists_[list][component.hookSlot_[list]] = nullptr;
        ++frameListHoles_;
    }
    routines_.StopAll(component);
    scheduler_.CancelAll(component);
}

// Each stage covers the whole tree before the next begins: mark, OnDisable, OnDestroy, tell the
// systems, detach, then park the memory. Only the top object is taken from its parent's list;
// links inside the tree stay as they are.
void World::DestroyNow(Object& object) {
    if (object.destroyed_) return;
    std::vector<Object*> tree;
    CollectTree(object, tree);
    for (Object* o : tree) {
        // Marked before any hook runs, so a hook that destroys an object of this same tree returns
        // at once instead of starting over.
        o->destroyed_ = true;
        o->destroyRequested_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            routines_.StopAll(*c);
        }
    }
    // Disable everything first, then destroy hooks, so OnDestroy sees a fully disabled tree.
    for (Object* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.live_) continue;
            c.live_ = false;
            c.runnable_ = false;
            CallHook(c, Hook::OnDisable);
        }
    }
    for (Object* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyed_ = true;
            // A component that never woke, for example one whose object was never active, gets no
            // OnDestroy either.
            if (c.awoken_) CallHook(c, Hook::OnDestroy);
        }
    }
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            for (auto& s : systems_) s->OnComponentDestroyed(*c);
        }
        for (auto& s : systems_) s->OnObjectDestroyed(*o);
    }
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
    } else {
        RemoveRoot(object);
    }
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            Unlink(*c);
            c->Invalidate();
        }
        o->Invalidate();
        // Moving the pointer out leaves a null in objects_, which keeps the other stored indices
        // right. Walks over objects_ must skip such nulls until FreeDestroyed removes them.
        deadObjects_.push_back(std::move(objects_[o->storageIndex_]));
        --objectCount_;
    }
}

void World::DestroyNow(Component& component) {
    if (component.destroyed_) return;
    component.destroyRequested_ = true;
    routines_.StopAll(component);
    if (component.live_) {
        component.live_ = false;
        component.runnable_ = false;
        CallHook(component, Hook::OnDisable);
    }
    component.destroyed_ = true;
    if (component.awoken_) CallHook(component, Hook::OnDestroy);
    for (auto& s : systems_) s->OnComponentDestroyed(component);
    Unlink(component);
    component.Invalidate();
    auto& owned = component.object_->components_;
    // Looked up after the hooks have run, since they may have added or removed components of the
    // same object.
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
    }
}

// Moves entries, so it must not run while a frame list is being walked. Slots are renumbered
// because Unlink relies on them: after [A, null, B] closes up, B's slot goes from 2 to 1.
void World::CompactFrameLists() {
    if (frameListHoles_ == 0) return;
    for (int list = 0; list < kFrameListCount; ++list) {
        auto& entries = frameLists_[list];
        std::erase(entries, nullptr);
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i]->hookSlot_[list] = static_cast<uint32_t>(i);
        }
    }
    frameListHoles_ = 0;
}

// The queues with raw pointers are purged first, and the purge reads destroyed_ through those
// pointers, so the two clears that release the memory have to come last.
void World::FreeDestroyed() {
    if (deadObjects_.empty() && deadComponents_.empty()) return;
    CompactFrameLists();
    std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(pendingActivation_, [](const Object* o) { return o->destroyed_; });
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->storageIndex_ = i;
    deadComponents_.clear();
    deadObjects_.clear();
}

// --- Queries ---

Object* World::FindWithTag(std::string_view tag) const {
    // Storage keeps creation order, so the oldest active object with the tag is returned.
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<Object*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o.get());
    }
    return found;
}

Object* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // "Level/Door" looks for a root named "Level" and hands "Door" to its own Find. Roots may
    // share a name, so when the rest is not found under one, the next is tried. Inactive roots are
    // searched too.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->destroyed_ || root->name_ != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

size_t World::HookListSize(Hook hook) const {
    for (int list = 0; list < kFrameListCount; ++list) {
        if (kFrameListHooks[list] == hook) {
            const auto& entries = frameLists_[list];
            return entries.size() -
                   static_cast<size_t>(std::count(entries.begin(), entries.end(), nullptr));
        }
    }
    return 0;
}

// --- Routines and scheduled calls ---

RoutineHandle World::StartCoroutine(Component& owner, Routine routine) {
    if (owner.destroyed_ || !owner.object_->activeInHierarchy_) {
        LogWarning("{}: a routine cannot start while the object is inactive", owner.Describe());
        return {};
    }
    return routines_.Start(owner, std::move(routine), time_);
}

ScheduleHandle World::Invoke(Component& owner, std::function<void()> call, float delay,
                             float interval, std::string name) {
    // An inactive owner is accepted, unlike in StartCoroutine. A negative delay counts as 0, which
    // makes the call due at the next scheduler pass.
    if (owner.destroyed_) return {};
    return scheduler_.Add(owner, std::move(call), time_.time + std::max(delay, 0.0f), interval,
                          std::move(name));
}

// --- Frames ---

template <class Call>
void World::RunFrameList(FrameList list, Hook hook, Call call) {
    std::vector<Component*>& entries = frameLists_[list];
    // Components added during the pass start first and join from the next frame on.
    const size_t count = entries.size();
    hookVisits_ += count;
    for (size_t i = 0; i < count; ++i) {
        // Components are separate allocations: fetch a few ahead so the walk is not one cache
        // miss per component.
        if (i + kPrefetchAhead < count) __builtin_prefetch(entries[i + kPrefetchAhead]);
        // Read afresh by index, because a hook may attach a component and make the vector
        // reallocate, or destroy one and leave a null here.
        Component* c = entries[i];
        if (!c || !c->runnable_) continue;
        // Caught per component, so one that throws is logged and the others still run. It stays
        // runnable and is called again in the next pass.
        try {
            call(*c);
        } catch (const std::exception& e) {
            LogError("{}.{}: {}", c->Describe(), HookName(hook), e.what());
        } catch (...) {
            LogError("{}.{}: unknown exception", c->Describe(), HookName(hook));
        }
    }
}

void World::RunSystems(void (System::*phase)(World&), const char* phaseName) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        System& system = *systems_[i];
        RunGuarded(
            [&] { (system.*phase)(*this); },
            [&] { return fmt::format("{}.{}", DemangledTypeName(typeid(system)), phaseName); });
    }
}

void World::RunFixedSteps(double scaledDt) {
    // Read once, so a hook that changes fixedDeltaTime affects the number of steps from the next
    // frame on.
    const double step = time_.fixedDeltaTime;
    // A step of zero or less would never use up the accumulator, and the loop below would not end.
    if (time_.timeScale <= 0 || step <= 0) return;
    fixedAccumulator_ += scaledDt;
    // The remainder carries over: with a 0.02 step, two frames of 0.05 run 2 steps and then 3. The
    // small tolerance counts a sum that rounding left just short as a full step; the accumulator
    // may then dip slightly below zero, which the next frame makes up.
    while (fixedAccumulator_ + kTimeEpsilon * step >= step) {
        fixedAccumulator_ -= step;
        ++fixedStepCount_;
        time_.EnterFixedStep();
        RunFrameList(kFixedUpdate, Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        RunSystems(&System::FixedStep, "FixedStep");
        time_.LeaveFixedStep();
    }
}

void World::Step() {
    if (options_.virtualClock) {
        Step(options_.fixedFrameStep);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier moment to measure from, so it takes the configured step as its
    // length.
    const double elapsed = clockStarted_ ? std::chrono::duration<double>(now - lastStep_).count()
                                         : options_.fixedFrameStep;
    clockStarted_ = true;
    lastStep_ = now;
    Step(elapsed);
}

void World::Step(double realDt) {
    if (shutDown_) return;
    inFrame_ = true;
    // Clears the flag on each way out of the function, an exception included.
    struct FrameEnd {
        bool& inFrame;
        ~FrameEnd() { inFrame = false; }
    } frameEnd{inFrame_};
    const double scaledDt = time_.BeginFrame(realDt);
    RunSystems(&System::BeginFrame, "BeginFrame");
    RunStarts();
    RunFixedSteps(scaledDt);
    // Fixed steps may have created components; this second pass gives them their Start before the
    // first Update.
    RunStarts();
    RunFrameList(kUpdate, Hook::Update, [](Component& c) { c.Update(); });
    routines_.Run(time_);
    scheduler_.Run(time_.time);
    RunFrameList(kLateUpdate, Hook::LateUpdate, [](Component& c) { c.LateUpdate(); });
    RunFrameList(kOnGUI, Hook::OnGUI, [](Component& c) { c.OnGUI(); });
    if (render_) RunGuarded([&] { render_(*this); }, [] { return std::string("render"); });
    EndOfFrame();
}

void World::EndOfFrame() {
    // Delayed destroys that fell due join this frame's queue.
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
        if (d.due > time_.time + kTimeEpsilon) return false;
        due.push_back(std::move(d));
        return true;
    });
    for (DelayedDestroy& d : due) {
        // Get gives null for the half of the entry that was not used and for a target that has
        // died since, so both are passed over.
        if (Object* o = d.object.Get()) Destroy(*o);
        if (Component* c = d.component.Get()) Destroy(*c);
    }
    DrainDestroyQueues();
    if (prefs_->HasPendingChanges()) {
        RunGuarded([&] { prefs_->Commit(); }, [] { return std::string("preferences commit"); });
        WatchCommitFailures();
    }
    RunSystems(&System::EndFrame, "EndFrame");
    // A scene activated just now may destroy some of its own objects as they wake (a second
    // copy of a keep-the-first service): that too takes effect in this frame, before any of
    // them starts.
    DrainDestroyQueues();
    FreeDestroyed();
}

void World::WatchCommitFailures() {
    if (prefs_->LastCommitError().empty()) {
        commitFailingSince_.reset();
        return;
    }
    // Another program holding the file for a moment is not worth a word; a failure that lasts
    // is (a full disk, a folder turned read-only).
    if (!commitFailingSince_) commitFailingSince_ = time_.unscaledTime;
    // Failing since 10.0, the notice goes out from 13.0 on, and one commit without an error resets
    // the wait. Unscaled time keeps this counting while the game is paused.
    if (time_.unscaledTime - *commitFailingSince_ < kLastingCommitFailure) return;
    notices_.Post(
        "preferences commit",
        fmt::format("Your progress cannot be saved right now ({}). The game goes on "
                    "and keeps trying; check that the disk has room and that {} can "
                    "be written.",
                    prefs_->LastCommitError(),
                    dataDir_.empty() ? std::string("the data folder") : dataDir_.string()));
}

void World::DrainDestroyQueues() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The batch is moved out because DestroyNow runs hooks that may queue more, which would
        // upset a loop over the queue itself. Those requests wait for the next round.
        std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyNow(*c);
        }
        std::vector<Ref<Object>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (Object* o = ref.Get()) DestroyNow(*o);
        }
    }
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::RunSeconds(double seconds) {
    // Counted in unscaled time, so a timeScale of 0 does not hold it up. The shutDown_ test in the
    // loop is needed because Step stops advancing the clock after a shutdown.
    const double target = time_.unscaledTime + seconds;
    while (!shutDown_ && time_.unscaledTime + kTimeEpsilon < target) Step();
}

void World::Shutdown() {
    if (shutDown_) return;
    // Set before any hook runs, so a nested call returns at once, as does the destructor's call
    // after an explicit Shutdown.
    shutDown_ = true;
    // Objects go first, while preferences and systems still exist: what OnDestroy hooks write is
    // included in the commit below, and the systems still hear of each destroyed object.
    DestroyRootsImmediate([](const Object&) { return true; });
    RunGuarded([&] { prefs_->Commit(); }, [] { return std::string("preferences commit"); });
    routines_.Clear();
    scheduler_.Clear();
    systems_.clear();
    startQueue_.clear();
    pendingActivation_.clear();
    FreeDestroyed();
}

}  // namespace engine
