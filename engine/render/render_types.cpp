/*
 * Tells the reflection registry, under fixed text names, about the render components and the enums
 * and structs that belong to them. Each enum or struct is registered ahead of the component it
 * belongs to, so PrimitiveMesh and Material come before MeshRenderer.
 */
#include "engine/render/render_types.h"

#include "engine/reflection/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterEnum<PrimitiveMesh>(
        "PrimitiveMesh",
        {{"Cube", 0},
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
    // The numbers repeat the declaration order in particle_system.h (Up is 0, Forward is 1), so
    // reordering an enum there means changing its pairs here.
    RegisterEnum<ParticleAxis>("ParticleAxis", {{"Up", 0}, {"Forward", 1}});
    RegisterEnum<ParticleSpace>("ParticleSpace", {{"World", 0}, {"Local", 1}});
    RegisterEnum<ParticleBlend>("ParticleBlend", {{"Alpha", 0}, {"Additive", 1}});
    RegisterStruct<ParticleBurst>("ParticleBurst");
    RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
