/*
 * Registers materials and mesh renderers for reflection and lets a caller swap a renderer's first
 * material.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color);
    t.Field("texture", &Material::texture);
    t.Field("textureOffset", &Material::textureOffset);
    t.Field("textureScale", &Material::textureScale);
    t.Field("smoothness", &Material::smoothness);
    t.Field("metallic", &Material::metallic);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("materials", &MeshRenderer::materials);
    t.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::SetMaterial(const Material& material) {
    // front() needs an entry, so an empty list gains one. Otherwise only slot 0 changes: with
    // three materials, the second and third stay.
    if (materials.empty()) {
        materials.push_back(material);
    } else {
        materials.front() = material;
    }
}

}  // namespace engine
