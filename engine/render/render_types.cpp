#include "engine/render/render_types.h"

#include "engine/reflection/registry.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterEnum<PrimitiveMesh>("PrimitiveMesh", {{"Cube", 0},
                                                  {"Sphere", 1},
                                                  {"Capsule", 2},
                                                  {"Cylinder", 3},
                                                  {"Plane", 4},
                                                  {"Cone", 5},
                                                  {"Wedge", 6},
                                                  {"RoundedBox", 7}});
    RegisterEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    RegisterStruct<Material>("Material");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<SkinnedMeshRenderer, MeshRenderer>("SkinnedMeshRenderer");
    RegisterComponent<Light>("Light");
    RegisterComponent<Environment>("Environment");
}

}  // namespace engine
