#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "frontend/mesh_data.h"
#include "frontend/scene_shaders.h"
#include "frontend/shadow_frustum.h"
#include "frontend/terrain_mesh.h"

namespace frontend {
namespace {

constexpr int kMaxPointLights = 4;
constexpr int kMeshCount = static_cast<int>(engine::PrimitiveMesh::RoundedBox) + 1;
// Metres toward the sun, beyond the shadowed part of the view, whose objects still cast into
// it: a tower or a hill behind the camera darkens the ground in front of it.
constexpr float kCasterReach = 80;
constexpr GLsizei kInstanceStride = sizeof(InstanceData);

glm::vec3 Rgb(const engine::Color& c, float k = 1) {
    return glm::vec3(c.r, c.g, c.b) * k;
}

glm::vec4 Rgba(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

void DeleteMesh(GLuint vao, GLuint* buffers) {
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
}

BoundingSphere BoundsOf(const MeshData& data) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const MeshVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {(lo + hi) * 0.5f, glm::distance(lo, hi) * 0.5f};
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      shadowProgram_(ShadowVertexShader().c_str(), ShadowFragmentShader().c_str()),
      skyProgram_(SkyVertexShader().c_str(), SkyFragmentShader().c_str()) {
    uLightViewProj_ = shadowProgram_.Uniform("uLightViewProj");
    skyAtmosphere_ = std::make_unique<AtmosphereUniforms>(skyProgram_);
    uInverseViewProj_ = skyProgram_.Uniform("uInverseViewProj");
    glGenVertexArrays(1, &skyVao_);

    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kMeshCount; ++i) {
        const auto primitive = static_cast<engine::PrimitiveMesh>(i);
        const MeshData full = MakeMesh(primitive, MeshDetail::Full);
        const MeshData coarse = MakeMesh(primitive, MeshDetail::Coarse);
        meshBounds_.push_back(BoundsOf(full));
        fullSlot_.push_back(static_cast<int>(meshes_.size()));
        meshes_.push_back(UploadPrimitive(full));
        // Shapes without curves have no coarser mesh: one slot keeps their copies in one batch.
        if (coarse.indices.size() == full.indices.size()) {
            coarseSlot_.push_back(fullSlot_.back());
        } else {
            coarseSlot_.push_back(static_cast<int>(meshes_.size()));
            meshes_.push_back(UploadPrimitive(coarse));
        }
    }
    glBindVertexArray(0);

    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& gpu : meshes_) DeleteMesh(gpu.vao, gpu.buffers);
    for (auto& [terrain, mesh] : terrainMeshes_) {
        for (TerrainPatchMesh& patch : mesh.patches) DeleteMesh(patch.mesh.vao, patch.mesh.buffers);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteSamplers(1, &sampler_);
}

SceneRenderer::GpuMesh SceneRenderer::UploadPrimitive(const MeshData& data) {
    GpuMesh gpu = UploadMesh(data);
    glBindVertexArray(gpu.vao);
    // Instance rows: the pointers are aimed at each batch's first row before it is drawn.
    BindInstances(gpu, 0);
    for (GLuint attribute = 3; attribute <= 7; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

SceneRenderer::GpuMesh SceneRenderer::UploadMesh(const MeshData& data) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, gpu.buffers);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    return gpu;
}

const SceneRenderer::LitProgram& SceneRenderer::LitFor(int shadowTaps, bool specular) {
    const int taps = shadowTaps <= 0 ? 0 : shadowTaps == 1 ? 1 : 4;
    std::unique_ptr<LitProgram>& slot =
        lit_[static_cast<size_t>(taps == 4 ? 2 : taps) * 2 + (specular ? 1 : 0)];
    if (!slot) {
        // Built on first use: a game that never changes its quality level compiles one.
        slot = std::make_unique<LitProgram>();
        LitProgram& lit = *slot;
        lit.program = std::make_unique<GlProgram>(LitVertexShader().c_str(),
                                                  LitFragmentShader(taps, specular).c_str());
        const GlProgram& p = *lit.program;
        lit.atmosphere = std::make_unique<AtmosphereUniforms>(p);
        lit.viewProj = p.Uniform("uViewProj");
        lit.shadowMatrix = p.Uniform("uShadowMatrix");
        lit.shadowNormalOffset = p.Uniform("uShadowNormalOffset");
        lit.uvScale = p.Uniform("uUvScale");
        lit.uvOffset = p.Uniform("uUvOffset");
        lit.texture = p.Uniform("uTexture");
        lit.shadowMap = p.Uniform("uShadowMap");
        lit.shadowParams = p.Uniform("uShadowParams");
        lit.smoothness = p.Uniform("uSmoothness");
        lit.metallic = p.Uniform("uMetallic");
        lit.ambientSky = p.Uniform("uAmbientSky");
        lit.ambientGround = p.Uniform("uAmbientGround");
        lit.pointCount = p.Uniform("uPointCount");
        lit.pointPosition = p.Uniform("uPointPosition");
        lit.pointColor = p.Uniform("uPointColor");
    }
    return *slot;
}

GLuint SceneRenderer::TextureFor(const std::string& path) {
    const GlTexture& texture = path.empty() ? textures_.White() : textures_.Get(path);
    const GLuint id = texture.Id();
    // Tiled textures far away shimmer without mipmaps; the cache's own textures have none.
    if (mipmapped_.insert(id).second) {
        glBindTexture(GL_TEXTURE_2D, id);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return id;
}

SceneRenderer::TerrainMesh& SceneRenderer::TerrainMeshFor(const engine::Terrain& terrain) {
    TerrainMesh& mesh = terrainMeshes_[&terrain];
    mesh.seen = true;
    if (mesh.life == terrain.LifeToken() && mesh.revision == terrain.Revision() &&
        mesh.tiling == terrain.textureTiling && mesh.sizeX == terrain.size.x &&
        mesh.sizeZ == terrain.size.z) {
        return mesh;
    }
    for (TerrainPatchMesh& patch : mesh.patches) DeleteMesh(patch.mesh.vao, patch.mesh.buffers);
    mesh.patches.clear();
    mesh.life = terrain.LifeToken();
    mesh.revision = terrain.Revision();
    mesh.tiling = terrain.textureTiling;
    mesh.sizeX = terrain.size.x;
    mesh.sizeZ = terrain.size.z;
    for (const TerrainPatch& patch :
         BuildTerrainPatches(terrain.Heights(), terrain.Resolution(),
                             {terrain.size.x, terrain.size.z}, terrain.textureTiling)) {
        TerrainPatchMesh& gpu = mesh.patches.emplace_back();
        gpu.bounds = patch.bounds;
        gpu.mesh = UploadMesh(patch.mesh);
    }
    return mesh;
}

void SceneRenderer::Collect(engine::Object& object, const glm::mat4& parentToWorld, bool shadows) {
    if (!object.ActiveInHierarchy()) return;
    const glm::mat4 toWorld = parentToWorld * object.GetTransform().LocalMatrix();
    for (const auto& component : object.Components()) {
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get())) {
            if (!renderer->IsEnabled()) continue;
            const auto mesh = static_cast<int>(renderer->mesh);
            if (mesh < 0 || mesh >= kMeshCount) continue;
            const BoundingSphere bounds = TransformSphere(toWorld, meshBounds_[mesh]);
            static const engine::Material kPlain;
            const engine::Material& material =
                renderer->materials.empty() ? kPlain : renderer->materials.front();
            if (cameraFrustum_->Intersects(bounds)) {
                const float pixels = bounds.radius * pixelsPerMetre_ /
                                     std::max(glm::distance(bounds.centre, eye_), 0.01f);
                BatchKey key;
                key.mesh = pixels < detailPixels_ ? coarseSlot_[mesh] : fullSlot_[mesh];
                key.texture = TextureFor(material.texture);
                key.textureOffset = material.textureOffset;
                key.textureScale = material.textureScale;
                key.smoothness = std::clamp(material.smoothness, 0.0f, 1.0f);
                key.metallic = std::clamp(material.metallic, 0.0f, 1.0f);
                opaque_.Add(key, toWorld, Rgba(material.color));
                ++stats_.meshes;
            } else {
                ++stats_.culled;
            }
            if (shadows && renderer->castShadows && shadowFrustum_->Intersects(bounds)) {
                // Shadows are soft and small: the coarse mesh casts the same.
                BatchKey key;
                key.mesh = coarseSlot_[mesh];
                casters_.Add(key, toWorld, glm::vec4(1));
            }
        } else if (auto* terrain = dynamic_cast<engine::Terrain*>(component.get())) {
            if (!terrain->IsEnabled() || terrain->Resolution() < 2) continue;
            // A terrain ignores its rotation and scale: only the corner's position counts.
            terrains_.push_back({terrain, &TerrainMeshFor(*terrain), glm::vec3(toWorld[3])});
        }
    }
    for (engine::Object* child : object.Children()) Collect(*child, toWorld, shadows);
}

void SceneRenderer::BindInstances(const GpuMesh& mesh, std::uint32_t firstRow) const {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(firstRow) * kInstanceStride;
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) +
                                                      column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
}

void SceneRenderer::UploadInstances() {
    upload_.clear();
    upload_.insert(upload_.end(), opaque_.Instances().begin(), opaque_.Instances().end());
    upload_.insert(upload_.end(), casters_.Instances().begin(), casters_.Instances().end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (upload_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<size_t>(upload_.size() * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * kInstanceStride), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!upload_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(upload_.size() * kInstanceStride),
                        upload_.data());
    }
}

void SceneRenderer::DrawTerrainPatch(const VisibleTerrain& terrain,
                                     const TerrainPatchMesh& patch) const {
    // The patch's model matrix and colour as constant attributes: the same program as the
    // instanced meshes, without an instance buffer.
    const glm::vec3& o = terrain.origin;
    const engine::Color& c = terrain.terrain->material.color;
    glBindVertexArray(patch.mesh.vao);
    glVertexAttrib4f(3, 1, 0, 0, 0);
    glVertexAttrib4f(4, 0, 1, 0, 0);
    glVertexAttrib4f(5, 0, 0, 1, 0);
    glVertexAttrib4f(6, o.x, o.y, o.z, 1);
    glVertexAttrib4f(7, c.r, c.g, c.b, c.a);
    glDrawElements(GL_TRIANGLES, patch.mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void SceneRenderer::DrawShadowMap(const glm::mat4& lightViewProj, SceneFrameStats& stats) {
    shadowMap_.BeginDrawing();
    shadowProgram_.Use();
    glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Slope-scaled: faces steep to the sun need the most push to stay out of their own shadow.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    const auto firstCasterRow = static_cast<std::uint32_t>(opaque_.Instances().size());
    for (const DrawBatch& batch : casters_.Batches()) {
        const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.key.mesh)];
        BindInstances(mesh, firstCasterRow + batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats.shadowDrawCalls;
    }
    for (const VisibleTerrain& terrain : terrains_) {
        for (const TerrainPatchMesh& patch : terrain.mesh->patches) {
            if (!shadowFrustum_->Intersects(
                    {patch.bounds.centre + terrain.origin, patch.bounds.radius})) {
                continue;
            }
            DrawTerrainPatch(terrain, patch);
            ++stats.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats.drawCalls += stats.shadowDrawCalls;
}

void SceneRenderer::DrawOpaque(const LitProgram& lit, SceneFrameStats& stats) {
    for (const DrawBatch& batch : opaque_.Batches()) {
        const BatchKey& key = batch.key;
        glUniform2fv(lit.uvScale, 1, glm::value_ptr(key.textureScale));
        glUniform2fv(lit.uvOffset, 1, glm::value_ptr(key.textureOffset));
        glUniform1f(lit.smoothness, key.smoothness);
        glUniform1f(lit.metallic, key.metallic);
        glBindTexture(GL_TEXTURE_2D, key.texture);
        const GpuMesh& mesh = meshes_[static_cast<size_t>(key.mesh)];
        BindInstances(mesh, batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
    }
    for (const VisibleTerrain& terrain : terrains_) {
        const engine::Material& material = terrain.terrain->material;
        glUniform2fv(lit.uvScale, 1, glm::value_ptr(material.textureScale));
        glUniform2fv(lit.uvOffset, 1, glm::value_ptr(material.textureOffset));
        glUniform1f(lit.smoothness, std::clamp(material.smoothness, 0.0f, 1.0f));
        glUniform1f(lit.metallic, std::clamp(material.metallic, 0.0f, 1.0f));
        glBindTexture(GL_TEXTURE_2D, TextureFor(material.texture));
        for (const TerrainPatchMesh& patch : terrain.mesh->patches) {
            if (!cameraFrustum_->Intersects(
                    {patch.bounds.centre + terrain.origin, patch.bounds.radius})) {
                continue;
            }
            DrawTerrainPatch(terrain, patch);
            ++stats.terrainPatches;
            ++stats.drawCalls;
        }
    }
}

void SceneRenderer::DrawSky(SceneFrameStats& stats) {
    skyProgram_.Use();
    skyAtmosphere_->Set(view_.atmosphere);
    const glm::mat4 inverse = glm::inverse(view_.viewProjection);
    glUniformMatrix4fv(uInverseViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    // Only where nothing was drawn: the sky is shaded once per uncovered pixel.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
}

SceneFrameStats SceneRenderer::Draw(engine::World& world, int width, int height,
                                    const QualityPreset& preset) {
    stats_ = {};
    view_ = {};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    engine::Camera* camera = engine::Camera::Main(world);
    glViewport(0, 0, width, height);
    if (!camera || width <= 0 || height <= 0) {
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return stats_;
    }

    // The engine's camera looks down +z with y up; GL's eye space looks down -z, so the view
    // flips z, which mirrors winding.
    const engine::Transform& eye = camera->GetTransform();
    const glm::vec3 eyePosition = eye.GetPosition();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1), eyePosition) * glm::mat4_cast(eye.GetRotation());
    const float nearPlane = std::max(camera->nearClipPlane, 0.001f);
    const float farPlane = std::max(
        camera->farClipPlane * std::max(preset.drawDistanceScale, 0.01f), nearPlane + 0.01f);
    const float fov = glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    view_.hasCamera = true;
    view_.view = glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(cameraToWorld);
    view_.projection = glm::perspective(fov, aspect, nearPlane, farPlane);
    view_.viewProjection = view_.projection * view_.view;
    cameraFrustum_.emplace(view_.viewProjection);
    eye_ = eyePosition;
    pixelsPerMetre_ = static_cast<float>(height) / (2 * std::tan(fov / 2));
    detailPixels_ = preset.detailPixels;

    // The sun is the first enabled directional light; point and spot lights shine all round,
    // the nearest in view first.
    const engine::Light* sun = nullptr;
    struct PointCandidate {
        float distance2;
        glm::vec4 position;
        glm::vec3 color;
    };
    std::array<PointCandidate, 16> candidates;
    size_t candidateCount = 0;
    for (engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
        if (!light->IsEnabled()) continue;
        if (light->type == engine::LightType::Directional) {
            if (!sun) sun = light;
            continue;
        }
        const glm::vec3 position = light->GetTransform().GetPosition();
        const float range = std::max(light->range, 0.01f);
        if (!cameraFrustum_->Intersects({position, range})) continue;
        const glm::vec3 color = Rgb(light->color, light->intensity);
        PointCandidate candidate{glm::dot(position - eyePosition, position - eyePosition),
                                 glm::vec4(position, range), color * color};
        if (candidateCount < candidates.size()) {
            candidates[candidateCount++] = candidate;
        } else {
            auto farthest = std::max_element(
                candidates.begin(), candidates.end(),
                [](const auto& a, const auto& b) { return a.distance2 < b.distance2; });
            if (candidate.distance2 < farthest->distance2) *farthest = candidate;
        }
    }
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(candidateCount),
              [](const auto& a, const auto& b) { return a.distance2 < b.distance2; });
    pointCount_ = std::min(
        {static_cast<int>(candidateCount), std::max(preset.pointLights, 0), kMaxPointLights});
    for (int i = 0; i < pointCount_; ++i) {
        pointPositions_[static_cast<size_t>(i)] = candidates[static_cast<size_t>(i)].position;
        pointColors_[static_cast<size_t>(i)] = candidates[static_cast<size_t>(i)].color;
    }

    const glm::vec3 sunToward =
        sun ? -glm::normalize(sun->GetTransform().Forward()) : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? Rgb(sun->color, sun->intensity) : glm::vec3(0);
    const engine::Environment* environment = engine::Environment::Find(world);
    view_.atmosphere = MakeAtmosphere(environment ? *environment : defaultEnvironment_, eyePosition,
                                      farPlane, sunToward, sunColor);

    const bool shadows =
        sun && preset.shadowMapSize > 0 && preset.shadowDistance > 0 && preset.shadowTaps > 0;
    shadowMap_.Ensure(shadows ? preset.shadowMapSize : 0);
    ShadowFrustum fit;
    const float shadowDistance = std::min(preset.shadowDistance, farPlane);
    if (shadows) {
        ShadowView shadowView{cameraToWorld, fov, aspect, nearPlane, shadowDistance};
        fit = FitShadowFrustum(shadowView, -sunToward, shadowMap_.Size(), kCasterReach);
        shadowFrustum_.emplace(fit.viewProjection);
    }

    opaque_.Clear();
    casters_.Clear();
    terrains_.clear();
    for (auto& [terrain, mesh] : terrainMeshes_) mesh.seen = false;
    for (engine::Object* root : world.RootObjects()) Collect(*root, glm::mat4(1), shadows);
    for (auto it = terrainMeshes_.begin(); it != terrainMeshes_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        for (TerrainPatchMesh& patch : it->second.patches) {
            DeleteMesh(patch.mesh.vao, patch.mesh.buffers);
        }
        it = terrainMeshes_.erase(it);
    }
    opaque_.Build();
    casters_.Build();
    UploadInstances();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides cast: thin and open shapes (a plane, a blade) still throw a shadow.
    glDisable(GL_CULL_FACE);
    if (shadows) DrawShadowMap(fit.viewProjection, stats_);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // Meshes wind counter-clockwise around their outward normals; the view's mirrored z makes
    // that clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glViewport(0, 0, width, height);
    const glm::vec3& horizon = view_.atmosphere.skyHorizon;
    glClearColor(horizon.r, horizon.g, horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const LitProgram& lit = LitFor(shadows ? preset.shadowTaps : 0, preset.specular);
    lit.program->Use();
    lit.atmosphere->Set(view_.atmosphere);
    // Shadow-map coordinates in [0, 1] rather than clip space's [-1, 1].
    const glm::mat4 toMap = glm::translate(glm::mat4(1), glm::vec3(0.5f)) *
                            glm::scale(glm::mat4(1), glm::vec3(0.5f)) * fit.viewProjection;
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(view_.viewProjection));
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, glm::value_ptr(toMap));
    glUniform1f(lit.shadowNormalOffset, fit.texelSize * 1.5f);
    glUniform3f(lit.shadowParams,
                shadowMap_.Size() ? 1.0f / static_cast<float>(shadowMap_.Size()) : 0,
                shadowDistance * 0.8f, shadowDistance);
    glUniform3fv(lit.ambientSky, 1, glm::value_ptr(view_.atmosphere.ambientSky));
    glUniform3fv(lit.ambientGround, 1, glm::value_ptr(view_.atmosphere.ambientGround));
    glUniform1i(lit.pointCount, pointCount_);
    glUniform4fv(lit.pointPosition, kMaxPointLights, glm::value_ptr(pointPositions_[0]));
    glUniform3fv(lit.pointColor, kMaxPointLights, glm::value_ptr(pointColors_[0]));
    glUniform1i(lit.texture, 0);
    glUniform1i(lit.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    DrawOpaque(lit, stats_);
    glBindSampler(0, 0);
    DrawSky(stats_);
    // Effects: every particle in one draw after the opaque scene and the sky, in the same fog.
    const Atmosphere& air = view_.atmosphere;
    const ParticleFrameStats particles =
        particles_.Draw(world, view_.view, view_.projection,
                        ParticleFog{air.skyHorizon, air.fogRange.x, air.fogRange.y});
    stats_.particles = particles.particles;
    stats_.drawCalls += particles.drawCalls;

    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    return stats_;
}

}  // namespace frontend
