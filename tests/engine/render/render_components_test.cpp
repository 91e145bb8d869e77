/*
 * Checks the camera, light and mesh renderer components from two sides: through their C++ members
 * and through the reflected fields that text and JSON are read into. A reflection test looks up a
 * FieldInfo by type and field name, writes through it to a component in the fixture's world, and
 * reads the C++ member to see the result. The lookups need the types to be registered first, which
 * the fixture's constructor does for the render types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/runtime/engine_types.h"

namespace engine {
namespace {

class RenderComponentsTest : public ::testing::Test {
  protected:
    RenderComponentsTest() { RegisterRenderTypes(); }

    // A missing type or field fails the test but still returns a usable reference: the shared
    // empty FieldInfo stands in, so the caller does not go through a null pointer. The checks are
    // EXPECT because ASSERT can only be used in functions returning void.
    static const FieldInfo& Field(const char* type, const char* field) {
        const TypeInfo* t = Registry::Get().Find(type);
        EXPECT_NE(t, nullptr) << type;
        const FieldInfo* f = t ? t->FindField(field) : nullptr;
        EXPECT_NE(f, nullptr) << type << "." << field;
        static FieldInfo none;
        return f ? *f : none;
    }

    World world;
};

// The isMain mark beats the MainCamera tag although the tagged camera was made first. A disabled
// component or an inactive object drops out, and the last check shows there is no further
// fallback: the camera on Plain is still active, yet the result is null.
TEST_F(RenderComponentsTest, MainCameraIsTheMarkedOneElseTheTaggedOne) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Object& tagged = world.CreateObject("Tagged");
    tagged.SetTag("MainCamera");
    Camera& byTag = tagged.AddComponent<Camera>();
    world.CreateObject("Plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &byTag);

    Camera& marked = world.CreateObject("Marked").AddComponent<Camera>();
    marked.isMain = true;
    EXPECT_EQ(Camera::Main(world), &marked);

    marked.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &byTag);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(RenderComponentsTest, CameraFieldsAndDefaults) {
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(camera.farClipPlane, 1000);
    EXPECT_EQ(camera.fieldOfView, 60);
    Component* self = &camera;
    ASSERT_TRUE(Field("Camera", "farClipPlane").SetText(self, "250"));
    EXPECT_EQ(camera.farClipPlane, 250);
    // Looking each field up is the whole check, since Field reports a name it cannot find.
    for (const char* f : {"nearClipPlane", "fieldOfView", "isMain", "backgroundColor", "enabled"}) {
        Field("Camera", f);
    }
}

TEST_F(RenderComponentsTest, MeshRendererReadsMeshAndMaterialsFromSceneData) {
    MeshRenderer& renderer = world.CreateObject("Body").AddComponent<MeshRenderer>();
    Component* self = &renderer;
    FieldError error;
    ASSERT_TRUE(Field("MeshRenderer", "mesh").SetJson(self, "Capsule", nullptr, &error))
        << error.message;
    const auto materials = nlohmann::json::parse(R"([
        {"color": [1, 0, 0, 1], "texture": "textures/skin.png", "textureOffset": [0.5, 0]},
        {"color": [0, 0, 1, 0.5]}
    ])");
    ASSERT_TRUE(Field("MeshRenderer", "materials").SetJson(self, materials, nullptr, &error))
        << error.path << ": " << error.message;
    EXPECT_EQ(renderer.mesh, PrimitiveMesh::Capsule);
    ASSERT_EQ(renderer.materials.size(), 2u);
    EXPECT_EQ(renderer.materials[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer.materials[0].texture, "textures/skin.png");
    EXPECT_EQ(renderer.materials[0].textureOffset, glm::vec2(0.5f, 0));
    EXPECT_EQ(renderer.materials[1].color.a, 0.5f);
    // The second entry has no texture key, so the member keeps its empty default.
    EXPECT_EQ(renderer.materials[1].texture, "");

    EXPECT_FALSE(Field("MeshRenderer", "mesh").SetJson(self, "Teapot", nullptr, &error));
    EXPECT_EQ(renderer.mesh, PrimitiveMesh::Capsule) << "a bad value leaves the field alone";
}

struct MeshNameCase {
    const char* name;
    PrimitiveMesh mesh;
};

class PrimitiveMeshNameTest : public RenderComponentsTest,
                              public ::testing::WithParamInterface<MeshNameCase> {};

// Scene files name the primitive to draw; each name reads into its mesh and prints back the same.
TEST_P(PrimitiveMeshNameTest, ReadsAndPrintsBack) {
    MeshRenderer& renderer = world.CreateObject("Body").AddComponent<MeshRenderer>();
    // Starts from a mesh other than the expected one, so a SetText that changed nothing could not
    // pass. The Cube case therefore starts from Plane.
    renderer.mesh =
        GetParam().mesh == PrimitiveMesh::Cube ? PrimitiveMesh::Plane : PrimitiveMesh::Cube;
    Component* self = &renderer;
    ASSERT_TRUE(Field("MeshRenderer", "mesh").SetText(self, GetParam().name));
    EXPECT_EQ(renderer.mesh, GetParam().mesh);
    EXPECT_EQ(Field("MeshRenderer", "mesh").GetText(self), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Meshes, PrimitiveMeshNameTest,
                         ::testing::Values(MeshNameCase{"Cube", PrimitiveMesh::Cube},
                                           MeshNameCase{"Sphere", PrimitiveMesh::Sphere},
                                           MeshNameCase{"Capsule", PrimitiveMesh::Capsule},
                                           MeshNameCase{"Cylinder", PrimitiveMesh::Cylinder},
                                           MeshNameCase{"Plane", PrimitiveMesh::Plane}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the list emptied, GetMaterial returns a default Material rather than reading slot 0, and
// SetMaterial makes the slot again.
TEST_F(RenderComponentsTest, SetMaterialReplacesTheFirstSlot) {
    MeshRenderer& renderer = world.CreateObject("Body").AddComponent<MeshRenderer>();
    Material red;
    red.color = {1, 0, 0, 1};
    renderer.SetMaterial(red);
    EXPECT_EQ(renderer.materials.size(), 1u);
    EXPECT_EQ(renderer.GetMaterial(), red);
    renderer.materials.clear();
    EXPECT_EQ(renderer.GetMaterial(), Material{});
    renderer.SetMaterial(red);
    EXPECT_EQ(renderer.materials.size(), 1u);
}

// Asking for the base class finds the derived component, so code that looks for MeshRenderer also
// meets skinned ones. The derived type also has to offer materials under its own registered name.
TEST_F(RenderComponentsTest, SkinnedRendererIsFoundAsAMeshRenderer) {
    Object& body = world.CreateObject("Body");
    SkinnedMeshRenderer& skinned = body.AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(body.GetComponent<MeshRenderer>(), &skinned);
    Field("SkinnedMeshRenderer", "materials");
}

// SetText reads each value by the field's type: an enum by its name, a number as written, a colour
// as a bracketed list of four.
TEST_F(RenderComponentsTest, LightFields) {
    Light& light = world.CreateObject("Sun").AddComponent<Light>();
    EXPECT_EQ(light.type, LightType::Directional);
    Component* self = &light;
    ASSERT_TRUE(Field("Light", "type").SetText(self, "Spot"));
    ASSERT_TRUE(Field("Light", "intensity").SetText(self, "2"));
    ASSERT_TRUE(Field("Light", "range").SetText(self, "15"));
    ASSERT_TRUE(Field("Light", "color").SetText(self, "[1, 0.9, 0.8, 1]"));
    EXPECT_EQ(light.type, LightType::Spot);
    EXPECT_EQ(light.intensity, 2);
    EXPECT_EQ(light.range, 15);
    EXPECT_EQ(light.color.g, 0.9f);
    EXPECT_EQ(Field("Light", "type").GetText(self), "Spot");
}

// The registry already holds the render types from the fixture's constructor, so
// RegisterEngineTypes has to work on top of them.
TEST_F(RenderComponentsTest, EngineRegistrationIncludesTheseTypes) {
    RegisterEngineTypes();
    for (const char* name :
         {"Camera", "MeshRenderer", "Light", "Material", "PrimitiveMesh", "LightType",
          "AudioSource", "AudioListener", "AudioClip", "Animator", "NavMeshAgent"}) {
        EXPECT_NE(Registry::Get().Find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace engine
