/*
 * Checks mesh colliders from both ends: reading mesh data from JSON, and hitting the resulting
 * shape with rays. A sphere read through the field codec is turned in front of a fixed ray, and
 * the texture coordinate at the hit must follow the turn. Refused data must give a message and
 * leave the target mesh as it was.
 */
#include "Physics3DFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{

// The codec asks for a context, but mesh data refers to no objects or components, so the lookups
// can answer null.
struct NoContext : FieldContext
{
    std::string_view File() const override { return "test"; }
    GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string&) override { return nullptr; }
};

// Returns false with a message when the JSON has the wrong content. Text that is not JSON at all
// makes parse throw instead, so test strings must be well formed.
bool ReadMesh(const char* json, PhysicsMesh& mesh, std::string& error)
{
    NoContext context;
    return FieldCodec<PhysicsMesh>::Read(nlohmann::json::parse(json), mesh, context, error);
}

class MeshCollider3DTest : public Physics3DFixture
{
};

TEST_F(MeshCollider3DTest, ARayFromTheCameraOnASphereReportsTheFrontHemispheresTextureCoordinate)
{
    // Listens from before the mesh is set, so that the count at the end covers triangles left out
    // while the shape is built.
    CaptureLog log;
    PhysicsMesh sphere;
    std::string error;
    ASSERT_TRUE(ReadMesh(R"({"primitive": "sphere", "segments": 32, "rings": 16})", sphere, error)) << error;
    GameObject& globe = Object("globe", {0.0f, 0.0f, 0.0f});
    globe.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    globe.AddComponent<MeshCollider3D>().SetMesh(sphere);
    struct Case
    {
        float turn;   // degrees about the poles
        // Scaled to a radius of 1, the sphere has height 0.7071 = sin 45°. v runs over 180 degrees
        // from pole to pole, so it becomes 0.5 + 45 / 180 = 0.75.
        float height; // where the ray passes, in units above the centre
        glm::vec2 uv;
    };
    // At rest u = 0.5 faces the camera; turning by a quarter brings u = 0.25 or 0.75 round.
    const Case cases[] = {{0.0f, 0.0f, {0.5f, 0.5f}},
                          {-90.0f, 0.0f, {0.25f, 0.5f}},
                          {90.0f, 0.0f, {0.75f, 0.5f}},
                          {-90.0f, 0.70710678f, {0.25f, 0.75f}}}; // 45 degrees north
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turn);
        globe.GetTransform().SetRotation(glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 1, 0)));
        Steps(1);
        const RaycastHit3D hit = Physics3D::Raycast({{0.0f, c.height, -10.0f}, {0.0f, 0.0f, 1.0f}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.Object(), &globe);
        EXPECT_LT(hit.point.z, 0.0f); // the near side
        // The sphere is made of flat triangles, so a coordinate on it only comes close to that of
        // a true sphere.
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 0.01f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 0.01f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0); // no triangle of the sphere is degenerate
}

TEST(MeshCollider3D, MeshFieldReadsListsOrAPrimitiveAndRefusesBadData)
{
    PhysicsMesh mesh;
    std::string error;
    ASSERT_TRUE(ReadMesh(R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 1, 0]], "uvs": [[0, 0], [0, 1], [1, 1]],
                             "triangles": [0, 1, 2]})",
                         mesh, error))
        << error;
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.uvs[2], glm::vec2(1, 1));
    ASSERT_TRUE(ReadMesh(R"({"primitive": "cube"})", mesh, error)) << error;
    // Six faces with four corners of their own, so that each can carry its own texture
    // coordinates; two triangles per face give 6 · 2 · 3 = 36 indices.
    EXPECT_EQ(mesh.vertices.size(), 24u);
    EXPECT_EQ(mesh.uvs.size(), 24u);
    EXPECT_EQ(mesh.triangles.size(), 36u);
    for (const char* bad : {R"({"vertices": [[0, 0]], "normals": []})", R"({"triangles": ["a"]})",
                            R"({"primitive": "cone"})", R"([1, 2, 3])"})
    {
        // A message left from an earlier case would hide one that is refused without any.
        error.clear();
        EXPECT_FALSE(ReadMesh(bad, mesh, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(mesh.vertices.size(), 24u) << "kept as it was";
    }
}

} // namespace
