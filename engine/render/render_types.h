#pragma once

namespace engine {

// Registers Camera, MeshRenderer (with its Material struct and PrimitiveMesh enum),
// SkinnedMeshRenderer and Light. Idempotent.
void RegisterRenderTypes();

}  // namespace engine
