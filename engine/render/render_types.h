#pragma once

namespace engine {

// Registers Camera, MeshRenderer (with its Material struct and PrimitiveMesh enum),
// SkinnedMeshRenderer, Light and ParticleSystem (with its burst struct and enums). Idempotent.
void RegisterRenderTypes();

}  // namespace engine
