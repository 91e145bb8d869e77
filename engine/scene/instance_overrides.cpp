/*
 * Checks the "children" and "overrides" of a prefab instance against its built copy and collects
 * the changes without applying them. ReadInstanceOverrides takes the instance's own children
 * first, then gives each override to ReadEntry, which finds the target object and passes the work
 * to ReadFields and AddChildren. A failed check goes to the problem callback and drops only the
 * part it concerns. The results point into the JSON passed in, so that JSON must stay alive and
 * unchanged until they have been used.
 */
#include "engine/scene/instance_overrides.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The unknown-key message in ReadEntry spells out this same list, so a new key has to go in both
// places.
const char* const kOverrideKeys[] = {"path", "type", "index", "fields", "children"};

bool IsOverrideKey(std::string_view key) {
    for (const char* k : kOverrideKeys) {
        if (key == k) return true;
    }
    return false;
}

// Lists the component types in the object's own order, repeats included, so an author can see what
// the "type" could have been.
std::string TypesCarried(const Object& object) {
    std::string names;
    for (const auto& component : object.Components()) {
        if (!names.empty()) names += ", ";
        names += component->GetType().name;
    }
    return names.empty() ? "no components" : names;
}

// Keeps references to its arguments, so it must not outlive the call that made it. Results go
// straight into the caller's InstanceOverrides.
class OverrideReader {
  public:
    OverrideReader(Object& root, const std::string& instancePath, const std::string& prefabPath,
                   const OverrideProblem& problem, InstanceOverrides* out)
        : root_(root),
          instancePath_(instancePath),
          prefabPath_(prefabPath),
          problem_(problem),
          out_(*out) {}

    void ReadEntry(const Json& entry, const std::string& at) {
        if (!entry.is_object()) {
            problem_(at, fmt::format("expected an object, got {}", JsonKind(entry)));
            return;
        }
        // An unknown key is reported but does not end the entry; the keys that are understood
        // still take effect.
        for (const auto& [key, value] : entry.items()) {
            if (!IsOverrideKey(key)) {
                problem_(at + "." + key,
                         "unknown key (an override has path, type, index, fields, children)");
            }
        }
        std::string path;
        auto pathIt = entry.find("path");
        if (pathIt != entry.end()) {
            // A missing "path" means the root, just as "" does. A value of another kind is
            // refused, so that a mistyped path does not change the root by accident.
            if (!pathIt->is_string()) {
                problem_(at + ".path", fmt::format("expected a path inside the instance (\"\" "
                                                   "for its root), got {}",
                                                   JsonKind(*pathIt)));
                return;
            }
            path = pathIt->get<std::string>();
        }
        Object* target = path.empty() ? &root_ : root_.Find(path);
        if (!target) {
            problem_(at + ".path",
                     fmt::format("no object \"{}\" in prefab \"{}\"", path, prefabPath_));
            return;
        }
        // For an instance at "Level/Enemy" and the path "Arm" this gives "Level/Enemy/Arm", the
        // object's place in the file that holds the instance.
        std::string targetPath = path.empty() ? instancePath_ : instancePath_ + "/" + path;
        // "type" alone counts as setting fields, so ReadFields can report the missing "fields".
        // "index" alone does not count and gets the message below.
        bool setsFields = entry.contains("type") || entry.contains("fields");
        bool addsChildren = entry.contains("children");
        if (!setsFields && !addsChildren) {
            problem_(at,
                     "an override sets the \"fields\" of a component \"type\" or adds "
                     "\"children\"");
            return;
        }
        // The two halves are independent: when ReadFields reports a problem, the children of the
        // same entry are still added.
        if (setsFields) ReadFields(entry, *target, targetPath, at);
        if (addsChildren)
            AddChildren(*entry.find("children"), *target, targetPath, at + ".children");
    }

    // Serves both the instance's own "children" and those of an override. Only the list itself is
    // checked here, not the objects in it.
    void AddChildren(const Json& list, Object& parent, const std::string& parentPath,
                     const std::string& at) {
        if (!list.is_array()) {
            problem_(at, fmt::format("expected a list of objects, got {}", JsonKind(list)));
            return;
        }
        out_.children.push_back({Ref<Object>(&parent), &list, parentPath});
    }

  private:
    // Settles which component is meant; the names and values inside "fields" are passed on
    // unchecked.
    void ReadFields(const Json& entry, Object& target, const std::string& targetPath,
                    const std::string& at) {
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            problem_(at + ".type", "fields need the \"type\" of the component they belong to");
            return;
        }
        std::string typeName = typeIt->get<std::string>();
        auto fieldsIt = entry.find("fields");
        if (fieldsIt == entry.end() || !fieldsIt->is_object()) {
            problem_(at + ".fields",
                     fmt::format("expected {{\"field\": value, ...}}, got {}",
                                 fieldsIt == entry.end() ? "nothing" : JsonKind(*fieldsIt)));
            return;
        }
        // The type as the component's own entry names it: a derived type is its own name.
        std::vector<Component*> matches;
        // Matches keep the component order, and "index" counts only within them. On an object
        // carrying A, B, A, the type "A" with index 1 means the third component.
        for (const auto& component : target.Components()) {
            if (component->GetType().name == typeName) matches.push_back(component.get());
        }
        if (matches.empty()) {
            problem_(at + ".type", fmt::format("\"{}\" carries no {} (it has {})", targetPath,
                                               typeName, TypesCarried(target)));
            return;
        }
        size_t index = 0;
        auto indexIt = entry.find("index");
        if (indexIt != entry.end()) {
            // The JSON parser stores whole numbers without a minus sign as unsigned, so -1, 1.0
            // and "1" are all refused here.
            if (!indexIt->is_number_unsigned()) {
                problem_(at + ".index",
                         fmt::format("expected a whole number from 0, got {}", indexIt->dump()));
                return;
            }
            index = indexIt->get<size_t>();
            // Valid indexes end at size - 1: with two matches, 2 is already out of range. The list
            // is not empty at this point, so index 0 exists.
            if (index >= matches.size()) {
                problem_(at + ".index", fmt::format("\"{}\" carries {} {}; index {} is out of "
                                                    "range",
                                                    targetPath, matches.size(), typeName, index));
                return;
            }
        } else if (matches.size() > 1) {
            // With a single match "index" may be left out and stays 0. With several, picking the
            // first silently could change the wrong component, so the author has to choose.
            problem_(at + ".index",
                     fmt::format("\"{}\" carries {} {}; say which with \"index\" "
                                 "(0 to {})",
                                 targetPath, matches.size(), typeName, matches.size() - 1));
            return;
        }
        // Entries are appended and not merged, so two overrides of the same component both stay,
        // in file order.
        out_.fields.push_back({Ref<Component>(matches[index]), &*fieldsIt, at + "." + typeName});
    }

    Object& root_;
    const std::string& instancePath_;
    const std::string& prefabPath_;
    const OverrideProblem& problem_;
    InstanceOverrides& out_;
};

}  // namespace

InstanceOverrides ReadInstanceOverrides(const Json& instance, Object& root,
                                        const std::string& instancePath,
                                        const std::string& prefabPath,
                                        const OverrideProblem& problem) {
    InstanceOverrides found;
    OverrideReader reader(root, instancePath, prefabPath, problem, &found);
    auto children = instance.find("children");
    // This only records the list and leaves the copy as it was, so an override's "path" cannot
    // reach an object that "children" is still to add.
    if (children != instance.end()) reader.AddChildren(*children, root, instancePath, "children");
    auto overrides = instance.find("overrides");
    // Children already collected are returned even when "overrides" is absent or is not a list.
    if (overrides == instance.end()) return found;
    if (!overrides->is_array()) {
        problem("overrides", fmt::format("expected a list, got {}", JsonKind(*overrides)));
        return found;
    }
    for (size_t i = 0; i < overrides->size(); ++i) {
        // The number is the position in the file and also counts broken entries, so "overrides[2]"
        // is the third one written whatever became of the first two.
        reader.ReadEntry((*overrides)[i], fmt::format("overrides[{}]", i));
    }
    return found;
}

}  // namespace engine
