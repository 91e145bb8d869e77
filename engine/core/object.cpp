/*
 * Keeps an object's place in the hierarchy, its active flag and its component list, and tells the
 * world when activation or components change. The parent and child links, the world's root list
 * and the transform's parent pointer describe one tree, so SetParent updates them together. Both
 * ways of adding a component end in Attach, which sets the component's back pointers before the
 * world hears of it.
 */
#include "engine/core/object.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Splits off the text before the first slash and recurses on the rest, so "A/B/C" looks for A
// here, then for "B/C" below it.
Object* FindPath(const Object& from, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* child : from.Children()) {
        if (child->GetName() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Names may repeat among siblings: try each until the rest of the path matches.
        if (Object* found = FindPath(*child, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    transform_.clock_ = &world.transformChanges_;
}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->ActivationChanged(*this);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_ || destroyed_) return;
    if (parent) {
        // IsChildOf counts the object itself, so this also rejects an object as its own parent.
        // The checks come before the first change, so a throw here leaves the tree as it was.
        if (parent->IsChildOf(*this)) {
            throw SetupError(fmt::format("cannot put \"{}\" under its own descendant \"{}\"",
                                         GetPath(), parent->GetPath()));
        }
        if (parent->world_ != world_ || parent->destroyed_) {
            throw SetupError(fmt::format("cannot put \"{}\" under \"{}\": not in this world",
                                         GetPath(), parent->GetPath()));
        }
    }
    // The world values must be read while the old parent is still linked, because they are used to
    // restore the pose after the move.
    const glm::vec3 position = transform_.GetPosition();
    const glm::quat rotation = transform_.GetRotation();
    const glm::vec3 scale = transform_.GetLossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        world_->RemoveRoot(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->roots_.push_back(this);
    }
    transform_.parent_ = parent_ ? &parent_->transform_ : nullptr;

    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform_.GetLossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; ++i) {
            // World scale 6 under a parent of scale 2 gives local scale 3. A parent scale of 0
            // cannot be divided by, so the world value is used as it is.
            transform_.localScale[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
        }
    }
    transform_.MarkChanged();
    world_->ActivationChanged(*this);
}

Object& Object::GetChild(int index) const {
    return *At(children_, index);
}

Object* Object::Find(std::string_view relativePath) const {
    if (relativePath.empty()) return nullptr;
    return FindPath(*this, relativePath);
}

std::string Object::GetPath() const {
    if (!parent_) return name_;
    return parent_->GetPath() + "/" + name_;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

Component& Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    if (destroyed_) {
        throw SetupError(
            fmt::format("{}: cannot add {} to a destroyed object", GetPath(), type.name));
    }
    // The reference is taken before the move, which leaves the pointer empty; from then on
    // components_ owns the component.
    Component& added = *component;
    added.object_ = this;
    added.type_ = &type;
    components_.push_back(std::move(component));
    world_->Attached(added);
    return added;
}

Component* Object::AddComponentByType(const TypeInfo& type) {
    std::unique_ptr<Component> component;
    // A type without a factory leaves the pointer null and takes the error path below.
    if (type.kind == TypeKind::Component && type.create) component = type.create();
    if (!component) {
        LogError("{}: cannot add a component of type \"{}\"", GetPath(), type.name);
        return nullptr;
    }
    return &Attach(std::move(component), type);
}

Component* Object::GetComponentByType(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->type_->IsA(type)) return c.get();
    }
    return nullptr;
}

bool Object::SurvivesSceneLoad() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o->dontDestroyOnLoad_) return true;
    }
    return false;
}

}  // namespace engine
