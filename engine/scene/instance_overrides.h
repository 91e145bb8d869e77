// What a prefab instance in a scene or prefab file changes in its copy: field values of
// components inside it and objects added under it. Each override names its object by a path from
// the instance root ("" is the root) and is checked against the copy as the prefab built it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/json_file.h"

namespace engine {

struct FieldOverride {
    Ref<Component> component;
    const Json* fields;  // {"name": value, ...} in the component entry's own form
    std::string where;   // "overrides[0].Holder": how messages name these fields
};

struct AddedChildren {
    Ref<Object> parent;
    const Json* children;    // a list of objects
    std::string parentPath;  // the parent's path in the file that holds the instance
};

struct InstanceOverrides {
    std::vector<FieldOverride> fields;
    std::vector<AddedChildren> children;  // in the order written: the instance's own, then each
                                          // override's
};

// Receives one problem: the key it is about ("overrides[1].type") and what is wrong.
using OverrideProblem = std::function<void(std::string field, std::string message)>;

// `instance` is the instance object as written, `root` the copy built from `prefabPath`, and
// `instancePath` the copy's path in the file that holds the instance. Broken overrides are
// reported and skipped; the rest still apply.
InstanceOverrides ReadInstanceOverrides(const Json& instance, Object& root,
                                        const std::string& instancePath,
                                        const std::string& prefabPath,
                                        const OverrideProblem& problem);

}  // namespace engine
