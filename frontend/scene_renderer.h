// The 3D pass, seen through the main camera: the sun's shadow map first (every shadow-casting
// mesh and terrain patch around the camera's view), then the terrains and every enabled
// MeshRenderer of an active object, lit by the first enabled directional light (with shadows),
// the nearest point lights and the sky's hemisphere light, fogged toward the horizon, then the
// sky behind them and last the particles. Meshes outside the camera's view are culled; the rest
// are drawn one instanced call per mesh and material look.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>

#include "engine/render/environment.h"
#include "frontend/atmosphere.h"
#include "frontend/gl/gl_program.h"
#include "frontend/gl/shadow_map.h"
#include "frontend/instance_batches.h"
#include "frontend/mesh_data.h"
#include "frontend/particle_renderer.h"
#include "frontend/quality_preset.h"
#include "frontend/texture_cache.h"
#include "frontend/view_frustum.h"

namespace engine {
class Object;
class Terrain;
class World;
}  // namespace engine

namespace frontend {

struct SceneFrameStats {
    int meshes = 0;          // mesh renderers drawn (in view)
    int culled = 0;          // mesh renderers outside the view
    int terrainPatches = 0;  // drawn in the main pass
    int particles = 0;
    int drawCalls = 0;  // every draw call of the pass: shadow map, sky and particles too
    int shadowDrawCalls = 0;
};

// What a later blended pass (after the scene, before the UI) draws with: the camera's matrices
// of the frame and its atmosphere (see atmosphere.h for the fog's GLSL).
struct SceneView {
    bool hasCamera = false;
    glm::mat4 view{1};        // world to GL eye space (looking down -z)
    glm::mat4 projection{1};  // its far plane is the camera's times the draw distance scale
    glm::mat4 viewProjection{1};
    Atmosphere atmosphere;
};

class SceneRenderer {
  public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into the framebuffer bound on entry, of the given size (without a camera:
    // cleared to a dark grey). Leaves that framebuffer bound with its depth for later passes.
    SceneFrameStats Draw(engine::World& world, int width, int height, const QualityPreset& preset);
    const SceneView& View() const { return view_; }

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint buffers[2] = {0, 0};
        GLsizei indexCount = 0;
    };
    struct TerrainPatchMesh {
        GpuMesh mesh;
        BoundingSphere bounds;  // relative to the terrain's corner
    };
    struct TerrainMesh {
        std::shared_ptr<bool> life;  // the Terrain's, so a new one at a freed address rebuilds
        std::uint64_t revision = 0;
        float tiling = 0;
        float sizeX = 0, sizeZ = 0;
        std::vector<TerrainPatchMesh> patches;
        bool seen = false;
    };
    struct VisibleTerrain {
        const engine::Terrain* terrain;
        TerrainMesh* mesh;
        glm::vec3 origin;
    };
    struct LitProgram {
        std::unique_ptr<GlProgram> program;
        std::unique_ptr<AtmosphereUniforms> atmosphere;
        GLint viewProj = -1, shadowMatrix, shadowNormalOffset, uvScale, uvOffset, texture,
              shadowMap, shadowParams, smoothness, metallic, ambientSky, ambientGround, pointCount,
              pointPosition, pointColor;
    };

    GpuMesh UploadMesh(const MeshData& data);
    // With the instance attributes (3..7) switched on.
    GpuMesh UploadPrimitive(const MeshData& data);
    void Collect(engine::Object& object, const glm::mat4& parentToWorld, bool shadows);
    TerrainMesh& TerrainMeshFor(const engine::Terrain& terrain);
    void UploadInstances();
    void DrawShadowMap(const glm::mat4& lightViewProj, SceneFrameStats& stats);
    void DrawOpaque(const LitProgram& lit, SceneFrameStats& stats);
    void DrawSky(SceneFrameStats& stats);
    void BindInstances(const GpuMesh& mesh, std::uint32_t firstRow) const;
    void DrawTerrainPatch(const VisibleTerrain& terrain, const TerrainPatchMesh& patch) const;
    GLuint TextureFor(const std::string& path);
    const LitProgram& LitFor(int shadowTaps, bool specular);

    TextureCache& textures_;
    // By shadow reads (0, 1, 4) and highlights (without, with).
    std::array<std::unique_ptr<LitProgram>, 6> lit_;
    GlProgram shadowProgram_;
    GLint uLightViewProj_ = -1;
    GlProgram skyProgram_;
    std::unique_ptr<AtmosphereUniforms> skyAtmosphere_;
    GLint uInverseViewProj_ = -1;
    GLuint skyVao_ = 0;
    std::vector<GpuMesh> meshes_;             // full and coarse primitives
    std::vector<int> fullSlot_;               // index into meshes_, by PrimitiveMesh
    std::vector<int> coarseSlot_;             // the same, or the full slot for flat shapes
    std::vector<BoundingSphere> meshBounds_;  // local, by PrimitiveMesh
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint sampler_ = 0;  // repeating, mipmapped: material textures tile
    std::unordered_set<GLuint> mipmapped_;
    std::unordered_map<const engine::Terrain*, TerrainMesh> terrainMeshes_;
    ShadowMap shadowMap_;
    ParticleRenderer particles_;  // effects: drawn after the opaque scene and the sky
    const engine::Environment defaultEnvironment_;

    // The frame being drawn.
    SceneView view_;
    std::optional<ViewFrustum> cameraFrustum_;
    std::optional<ViewFrustum> shadowFrustum_;
    glm::vec3 eye_{0};
    float pixelsPerMetre_ = 1;  // at one metre's distance, on the target
    float detailPixels_ = 0;
    InstanceBatches opaque_;
    InstanceBatches casters_;
    std::vector<InstanceData> upload_;
    std::vector<VisibleTerrain> terrains_;
    SceneFrameStats stats_;
    int pointCount_ = 0;
    std::array<glm::vec4, 4> pointPositions_{};  // xyz, w: range
    std::array<glm::vec3, 4> pointColors_{};     // linear
};

}  // namespace frontend
