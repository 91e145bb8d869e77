// What automation commands act on, named as scripts name it:
//   Canvas/MainMenu/PlayButton   an object by its path from the root (active or not)
//   @Type                        the first component of that registered type on an active object
//   @Type/child/path             an object below that component's object
//   @Type.field                  what a reference field of that component holds
//   @Type.field/child/path       an object below that
// Fields and operations are then found on the target's components through the registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/reference_resolver.h"

namespace engine {

class Component;
class Object;
class World;
struct FieldInfo;
struct MethodInfo;
struct TypeInfo;

struct Target {
    Object* object = nullptr;
    // The component an @Type form (or a component reference) named; looked at first.
    Component* component = nullptr;
};

// False with *error saying what is missing ("Canvas has no child \"Menu\"", ...).
bool ResolveTarget(World& world, std::string_view text, Target* out, std::string* error);

// Components of `type` (or derived) on objects active in the hierarchy, in hierarchy order;
// whether each component is enabled does not matter, as for the world's FindObjectsOfType.
std::vector<Component*> ActiveComponentsOf(World& world, const TypeInfo& type);

// "active", or "inactive" with the reason ("inactive: Canvas/Popup is switched off").
std::string DescribeActivity(const Object& object);

// A registered component type by name, or *error.
const TypeInfo* FindComponentType(std::string_view name, std::string* error);

struct FieldAccess {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
};
struct MethodAccess {
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
};

// `name` is "field" (the target's own component first, then the object's components in order)
// or "Type.field" (that type's component on the object). Same for operations.
bool FindTargetField(const Target& target, std::string_view name, FieldAccess* out,
                     std::string* error);
bool FindTargetMethod(const Target& target, std::string_view name, MethodAccess* out,
                      std::string* error);

// Lets field values and operation arguments name objects in any target form.
class TargetResolver : public ReferenceResolver {
  public:
    explicit TargetResolver(World& world) : world_(world) {}
    Object* FindObject(std::string_view path, std::string* error) const override;
    Assets* GetAssets() const override;

  private:
    World& world_;
};

}  // namespace engine
