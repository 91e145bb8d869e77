// A scene object: name, tag, active flag, place in the hierarchy, transform, ordered components.
// Objects are created and owned by the World.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace engine {

class World;

class Object : public Trackable {
  public:
    ~Object() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    Object* GetParent() const { return parent_; }
    // nullptr makes it a root. Parenting under itself or its own descendant is a set-up error.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Object& GetChild(int index) const;
    const std::vector<Object*>& Children() const { return children_; }
    // Descendant by relative path "A/B"; nullptr when missing. Inactive objects are found too.
    Object* Find(std::string_view relativePath) const;
    // "Root/Child/Leaf".
    std::string GetPath() const;
    // True when `ancestor` is this object or above it.
    bool IsChildOf(const Object& ancestor) const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <class T>
    T& AddComponent();
    // Creates through the type's factory. Logs an error and returns nullptr when the type cannot
    // be created (not a component, no factory).
    Component* AddComponentByType(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // These three include this object itself.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByType(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    World& GetWorld() const { return *world_; }

    // Marks this object's whole tree to survive scene replacement.
    void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    // True when this object or an ancestor was marked.
    bool SurvivesSceneLoad() const;
    // Destroy was requested (it takes effect at the end of the frame) or has happened.
    bool IsDestroyed() const { return destroyRequested_; }

  private:
    friend class World;
    friend class Component;

    Object(World& world, std::string name);
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    // Walks this tree in order while `visit` returns true; false once it asked to stop.
    template <class T, class Visit>
    bool VisitInChildren(bool includeInactive, Visit& visit) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    bool activationPending_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    size_t storageIndex_ = 0;
};

template <class T>
T& Object::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>();
    T& added = *component;
    Attach(std::move(component), TypeOf<T>());
    return added;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T, class Visit>
bool Object::VisitInChildren(bool includeInactive, Visit& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!visit(t)) return false;
        }
    }
    for (const Object* child : children_) {
        if (!child->VisitInChildren<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto first = [&](T* t) {
        found = t;
        return false;
    };
    VisitInChildren<T>(includeInactive, first);
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto all = [&](T* t) {
        found.push_back(t);
        return true;
    };
    VisitInChildren<T>(includeInactive, all);
    return found;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class T>
T& Component::AddComponent() const {
    return object_->AddComponent<T>();
}

}  // namespace engine

#include "engine/core/component_type.h"
