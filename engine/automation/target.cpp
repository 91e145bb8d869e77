/*
 * Turns the text by which a script names something into a Target, and a member name into a field
 * or method on one of the target's components. Text beginning with "@" goes through
 * ResolveTypeForm, which finds a component, then may follow a reference field and then a child
 * path; other text goes to the world's path lookup. Field and method searches share FindMember and
 * differ in the registry lookup they hand it. Failures are written through *error without a null
 * check, so callers must pass a real string.
 */
#include "engine/automation/target.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"

namespace engine {

namespace {

// Visits an object's own components before its children's, which decides the component that
// "@Type" picks as first. An inactive or destroyed object ends the descent, so nothing below it is
// collected.
void CollectActive(const Object& object, const TypeInfo& type, std::vector<Component*>* out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && component->GetType().IsA(type)) {
            out->push_back(component.get());
        }
    }
    for (const Object* child : object.Children()) CollectActive(*child, type, out);
}

std::string NameList(const std::vector<std::string>& names) {
    // Keeps error lines short: 13 names print as the first 12 and then ", ... (13 in all)", while
    // 12 print in full.
    constexpr size_t kShown = 12;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i) list += ", ";
        list += names[i];
    }
    if (names.size() > kShown) list += fmt::format(", ... ({} in all)", names.size());
    return names.empty() ? "none" : list;
}

std::string ComponentList(const Object& object) {
    std::vector<std::string> names;
    for (const auto& component : object.Components()) names.push_back(component->GetTypeName());
    return NameList(names);
}

std::string ChildList(const std::vector<Object*>& objects) {
    std::vector<std::string> names;
    for (const Object* o : objects) names.push_back(o->GetName());
    return NameList(names);
}

// Says which step of a path has no object, with what is there instead.
std::string MissingPath(const std::vector<Object*>& roots, std::string_view path,
                        std::string_view where) {
    // For "Canvas/Menu/Play" with no Menu, the first pass matches Canvas and moves level to its
    // children; the second stops with Canvas has no child "Menu". An empty `where` means the walk
    // starts at the roots and selects the root wording if the first step is missing.
    const std::vector<Object*>* level = &roots;
    std::string walked(where);
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view name =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        Object* next = nullptr;
        for (Object* o : *level) {
            if (o->GetName() == name && !o->IsDestroyed()) {
                next = o;
                break;
            }
        }
        if (!next) {
            return walked.empty()
                       ? fmt::format("no root object \"{}\" (roots: {})", name, ChildList(*level))
                       : fmt::format("{} has no child \"{}\" (children: {})", walked, name,
                                     ChildList(*level));
        }
        // Reached when this walk finds every step although the caller's lookup gave no usable
        // object. Without this return, start would wrap from npos + 1 to 0 and the first name
        // would be searched for again one level down.
        if (slash == std::string_view::npos) return fmt::format("no object \"{}\"", path);
        walked = next->GetPath();
        level = &next->Children();
        start = slash + 1;
    }
}

bool FindBelow(Object& base, std::string_view path, Object** out, std::string* error) {
    // An empty path means the base itself, so "@Type/" names the component's object. *out is
    // overwritten even when the lookup fails; use it only after true.
    if (path.empty()) {
        *out = &base;
        return true;
    }
    *out = base.Find(path);
    if (*out && !(*out)->IsDestroyed()) return true;
    *error = MissingPath(base.Children(), path, base.GetPath());
    return false;
}

// @Type.field: the object (and component) the reference field holds.
bool FollowReference(World& world, Component& holder, std::string_view fieldName, Target* out,
                     std::string* error) {
    const FieldInfo* field = holder.GetType().FindField(fieldName);
    if (!field) {
        *error = fmt::format("{} has no field \"{}\"", holder.GetTypeName(), fieldName);
        return false;
    }
    std::string_view typeName = field->typeName;
    if (!typeName.starts_with("Ref<") || !typeName.ends_with(">")) {
        *error = fmt::format("{}.{} is a {}, not a reference", holder.GetTypeName(), fieldName,
                             typeName);
        return false;
    }
    // The reference is followed through its text: the field gives a path, which the world looks up
    // again. "null" must be tested first, or it would be looked up as an object name.
    std::string path = field->GetText(&holder);
    if (path == "null") {
        *error = fmt::format("{}.{} of {} is null", holder.GetTypeName(), fieldName,
                             holder.GetGameObject().GetPath());
        return false;
    }
    Object* object = world.Find(path);
    if (!object) {
        *error =
            fmt::format("{}.{} holds \"{}\", which is gone", holder.GetTypeName(), fieldName, path);
        return false;
    }
    out->object = object;
    out->component = nullptr;
    // "Ref<Button>" has 11 characters, so skipping 4 and taking 11 - 5 = 6 leaves "Button". If
    // that type is not registered or the object lacks it, component stays null and the call still
    // succeeds with the object alone.
    std::string_view referenced = typeName.substr(4, typeName.size() - 5);
    if (referenced != "Object") {
        if (const TypeInfo* type = Registry::Get().Find(referenced)) {
            out->component = object->GetComponentByType(*type);
        }
    }
    return true;
}

bool ResolveTypeForm(World& world, std::string_view text, Target* out, std::string* error) {
    // "Menu.button/Label" splits into type "Menu" and rest ".button/Label"; the slash there is at
    // 7, so the field is substr(1, 6), "button", and "/Label" is left for FindBelow. In "Menu/a.b"
    // the slash comes first, so the dot belongs to the object name.
    size_t typeEnd = text.find_first_of("./");
    std::string_view typeName = text.substr(0, typeEnd);
    const TypeInfo* type = FindComponentType(typeName, error);
    if (!type) return false;
    std::vector<Component*> found = ActiveComponentsOf(world, *type);
    if (found.empty()) {
        *error = fmt::format("no {} on an active object", typeName);
        return false;
    }
    Target target{&found.front()->GetGameObject(), found.front()};
    std::string_view rest = typeEnd == text.npos ? std::string_view() : text.substr(typeEnd);
    if (rest.starts_with(".")) {
        size_t fieldEnd = rest.find('/');
        // Without a slash, fieldEnd - 1 is npos - 1, which substr cuts to the end of the text.
        // Target can be both source and output because the holder is bound to the component
        // itself, not to the pointer being replaced.
        if (!FollowReference(world, *target.component, rest.substr(1, fieldEnd - 1), &target,
                             error)) {
            return false;
        }
        rest = fieldEnd == rest.npos ? std::string_view() : rest.substr(fieldEnd);
    }
    if (!rest.empty()) {
        Object* below = nullptr;
        if (!FindBelow(*target.object, rest.substr(1), &below, error)) return false;
        // The path names an object, so the component found earlier is dropped; otherwise member
        // searches would still look at it first.
        target = {below, nullptr};
    }
    *out = target;
    return true;
}

Component* ComponentOfType(const Target& target, const TypeInfo& type) {
    if (target.component && target.component->GetType().IsA(type)) return target.component;
    return target.object->GetComponentByType(type);
}

// The component to search for a member: the named type's, or each in turn via `has`.
template <class Has>
Component* FindMember(const Target& target, std::string_view name, std::string_view what, Has has,
                      std::string* error, std::string_view* member) {
    size_t dot = name.find('.');
    // "Health.value" searches only the Health component for "value", with no fallback to the
    // others. *member is a view into `name`, so it lives no longer than the caller's text.
    if (dot != std::string_view::npos) {
        std::string_view typeName = name.substr(0, dot);
        *member = name.substr(dot + 1);
        const TypeInfo* type = FindComponentType(typeName, error);
        if (!type) return nullptr;
        Component* component = ComponentOfType(target, *type);
        if (!component) {
            *error = fmt::format("{} has no {} (components: {})", target.object->GetPath(),
                                 typeName, ComponentList(*target.object));
            return nullptr;
        }
        if (!has(*component, *member)) {
            *error = fmt::format("{} has no {} \"{}\"", typeName, what, *member);
            return nullptr;
        }
        return component;
    }
    *member = name;
    if (target.component && has(*target.component, name)) return target.component;
    for (const auto& component : target.object->Components()) {
        if (has(*component, name)) return component.get();
    }
    *error = fmt::format("no {} \"{}\" on {} (components: {})", what, name,
                         target.object->GetPath(), ComponentList(*target.object));
    return nullptr;
}

}  // namespace

std::string DescribeActivity(const Object& object) {
    if (object.ActiveInHierarchy()) return "active";
    // Climbs from the object itself, so the nearest switched-off object is the one named, even if
    // one higher up is off too.
    for (const Object* o = &object; o; o = o->GetParent()) {
        if (!o->ActiveSelf()) {
            return o == &object ? "inactive"
                                : fmt::format("inactive: {} is switched off", o->GetPath());
        }
    }
    return "inactive";
}

const TypeInfo* FindComponentType(std::string_view name, std::string* error) {
    const TypeInfo* type = Registry::Get().Find(name);
    if (!type || type->kind != TypeKind::Component) {
        *error = fmt::format("no component type \"{}\"", name);
        return nullptr;
    }
    return type;
}

std::vector<Component*> ActiveComponentsOf(World& world, const TypeInfo& type) {
    std::vector<Component*> found;
    for (const Object* root : world.RootObjects()) CollectActive(*root, type, &found);
    return found;
}

bool ResolveTarget(World& world, std::string_view text, Target* out, std::string* error) {
    if (text.empty()) {
        *error = "an empty target";
        return false;
    }
    // Tested before the path lookup, so a root object whose name begins with "@" cannot be reached
    // by its path.
    if (text.starts_with("@")) return ResolveTypeForm(world, text.substr(1), out, error);
    Object* object = world.Find(text);
    if (!object || object->IsDestroyed()) {
        *error = MissingPath(world.RootObjects(), text, "");
        return false;
    }
    *out = {object, nullptr};
    return true;
}

bool FindTargetField(const Target& target, std::string_view name, FieldAccess* out,
                     std::string* error) {
    std::string_view member;
    auto has = [](const Component& c, std::string_view n) {
        return c.GetType().FindField(n) != nullptr;
    };
    // A non-null result means `has` accepted the member, so repeating FindField with the same name
    // below gives a non-null field.
    Component* component = FindMember(target, name, "field", has, error, &member);
    if (!component) return false;
    *out = {component, component->GetType().FindField(member)};
    return true;
}

bool FindTargetMethod(const Target& target, std::string_view name, MethodAccess* out,
                      std::string* error) {
    std::string_view member;
    auto has = [](const Component& c, std::string_view n) {
        return c.GetType().FindMethod(n) != nullptr;
    };
    Component* component = FindMember(target, name, "operation", has, error, &member);
    if (!component) return false;
    *out = {component, component->GetType().FindMethod(member)};
    return true;
}

Object* TargetResolver::FindObject(std::string_view path, std::string* error) const {
    Target target;
    if (!ResolveTarget(world_, path, &target, error)) return nullptr;
    // Any component the target named is dropped here; callers get the object alone.
    return target.object;
}

Assets* TargetResolver::GetAssets() const {
    try {
        return &world_.GetAssets();
    } catch (const SetupError&) {
        return nullptr;  // a world without the scene module: asset paths stay unbound
    }
}

}  // namespace engine
