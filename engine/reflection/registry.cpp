/*
 * Creates the single type table on first use and finds entries by name. Entries live in a deque,
 * which does not move them as it grows at the end, so the map's pointers stay valid.
 */
#include "engine/reflection/registry.h"

namespace engine {

Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

Registry::Registry() {
    // The root of every component type: only what all components share.
    bool created = false;
    // Filled by hand because BeginRegistration would call Get() while its static is still being
    // constructed.
    TypeInfo& component = Entry("Component", &created);
    component.kind = TypeKind::Component;
    component.hookMask = 0;
    TypeSlot<Component>::info = &component;
    TypeBuilder<Component>(component).Property("enabled", &Component::IsEnabled,
                                               &Component::SetEnabled);
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TypeInfo& Registry::Entry(std::string_view name, bool* created) {
    auto it = byName_.find(name);
    *created = it == byName_.end();
    // An existing entry is returned untouched.
    if (!*created) return *it->second;
    TypeInfo& entry = types_.emplace_back();
    entry.name = std::string(name);
    byName_.emplace(entry.name, &entry);
    return entry;
}

}  // namespace engine
