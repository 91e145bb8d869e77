// Base of every behaviour attached to a scene object. Override only the hooks you need: the world
// visits a component only for the hooks its class overrides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/schedule.h"

namespace engine {

class Collider;
class Object;
class StateHasher;
class Transform;
class World;
struct TypeInfo;

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override = default;

    Object& GetGameObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const TypeInfo& GetType() const { return *type_; }
    const std::string& GetTypeName() const;
    // "Root/Child: TypeName", the prefix of every log line about this component.
    std::string Describe() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    // Destroy was requested (it takes effect at the end of the frame) or has happened.
    bool IsDestroyed() const { return destroyRequested_; }

    // Lookups on the owning object (see Object).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T& AddComponent() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}

    // State of this component that a replay should find again, beyond its object's name and
    // transform (which the world checksum always covers): health, ammunition, a phase.
    virtual void HashState(StateHasher& /*hasher*/) const {}

    // Routines stop when the object leaves the active hierarchy or this component is destroyed;
    // disabling the component does not stop them. Starting one on an inactive object is refused
    // with a warning (empty handle).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Scheduled calls, in scaled seconds. They keep running while the object is inactive.
    ScheduleHandle Invoke(std::function<void()> call, float delaySeconds, std::string name = {});
    ScheduleHandle InvokeRepeating(std::function<void()> call, float delaySeconds, float interval,
                                   std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    void CancelInvoke(ScheduleHandle handle);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    void Destroy(Object& object, float delay = 0) const;
    void Destroy(Component& component, float delay = 0) const;

  private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool runnable_ = false;  // live and started: gets per-frame hooks
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;  // hooks done, waiting to be freed
    uint32_t hookSlot_[4] = {0, 0, 0, 0};
};

}  // namespace engine

// Object completes the lookups above.
#include "engine/core/object.h"
