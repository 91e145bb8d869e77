#pragma once

namespace engine {

// Registers Camera, MeshRenderer (with its Material struct and PrimitiveMesh enum),
// SkinnedMeshRenderer, Light and Environment. Idempotent.
void RegisterRenderTypes();

}  // namespace engine
