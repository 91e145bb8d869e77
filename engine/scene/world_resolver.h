// Resolves reference text against a whole world: object paths from its roots ("Canvas/Play"),
// assets through its cache. For setting fields and arguments from outside scene files
// (automation, debugging tools).
#pragma once

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflection/reference_resolver.h"

namespace engine {

class WorldResolver : public ReferenceResolver {
  public:
    explicit WorldResolver(World& world) : world_(world) {}

    Object* FindObject(std::string_view path, std::string* error) const override {
        Object* found = world_.Find(path);
        if (!found) *error = fmt::format("no object \"{}\"", path);
        return found;
    }
    Assets* GetAssets() const override;

  private:
    World& world_;
};

}  // namespace engine
