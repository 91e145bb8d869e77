// What setting a reference field needs from its surroundings: the object an object path names,
// and whether an asset path exists. The scene loader resolves paths inside the file being built;
// the world resolves them among all its objects (text set by automation).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Assets;
class Object;

class ReferenceResolver {
  public:
    virtual ~ReferenceResolver() = default;
    // nullptr with *error set when there is no such object.
    virtual Object* FindObject(std::string_view path, std::string* error) const = 0;
    // The cache asset references load through; nullptr leaves them unbound (path only).
    virtual Assets* GetAssets() const = 0;
};

}  // namespace engine
