/*
 * Checks which triangles of a mesh get drawn and in what order, using the software backend, and
 * which meshes the JSON mesh field can generate. The drawing tests share the camera added in
 * SetUp, change a mesh, its transform or its material's cull mode, and look at the pixels of a
 * captured frame. The primitive test draws nothing and needs no application, so it stands outside
 * the fixture.
 */
#include "GlobeScene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{

const engine::Color RED{1, 0, 0, 1};
const engine::Color BLUE{0, 0, 1, 1};
const engine::Color BLACK = engine::Color::Black();

class MeshCullingTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        UseBackend(std::make_unique<engine::SoftwareBackend>());
        AddCamera();
    }
};

// The field reader requires a context, but a mesh primitive refers to no objects or components, so
// this one resolves nothing.
struct NoContext : engine::FieldContext
{
    std::string_view File() const override { return "test"; }
    engine::GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    engine::Component* ResolveComponent(std::string_view, const engine::TypeInfo&, std::string&) override
    {
        return nullptr;
    }
};

TEST_F(MeshCullingTest, AGlobeShowsOnlyTheHalfThatFacesTheCamera)
{
    auto& globe = GlobeScene::AddGlobe();
    GlobeScene::Face(globe, 0.25f); // the red half's middle
    glm::ivec3 counts = GlobeScene::DiscColours(*Capture());
    // DiscColours looks only within 94 pixels of the centre, about 27,700 pixels, which leaves out
    // the ragged rim. The bound is well below that; the two zeros are the strict part, ruling out
    // the far side's colour and holes in the near side.
    EXPECT_GT(counts.x, 20000);
    EXPECT_EQ(counts.y, 0) << "blue of the far side shows through";
    EXPECT_EQ(counts.z, 0);

    GlobeScene::Face(globe, 0.75f); // turned 180 degrees
    counts = GlobeScene::DiscColours(*Capture());
    EXPECT_EQ(counts.x, 0);
    EXPECT_GT(counts.y, 20000);
    EXPECT_EQ(counts.z, 0);

    globe.GetMaterial().cull = engine::CullMode::Front; // the inside of the far half, seen through the near one
    counts = GlobeScene::DiscColours(*Capture());
    // Blue still faces the camera, so with the front faces culled the red far half is what
    // remains.
    EXPECT_GT(counts.x, 20000);
    EXPECT_EQ(counts.y, 0);
}

TEST_F(MeshCullingTest, WindingCullModeAndMirroringDecideWhetherAQuadShows)
{
    struct Case
    {
        bool reversed;
        bool mirrored;
        engine::CullMode cull;
        bool shown;
    };
    using engine::CullMode;
    // Reversing the winding swaps the outcomes of Back and Front, and Off shows both. Mirroring
    // must change nothing: a negative x scale turns the winding over on screen, yet a quad that
    // faced the camera still counts as facing it.
    const Case cases[] = {
        {false, false, CullMode::Back, true}, {true, false, CullMode::Back, false},
        {false, true, CullMode::Back, true},  {true, true, CullMode::Back, false},
        {false, false, CullMode::Off, true},  {true, false, CullMode::Off, true},
        {true, true, CullMode::Off, true},    {false, false, CullMode::Front, false},
        {true, false, CullMode::Front, true}, {false, true, CullMode::Front, false},
    };
    engine::GameObject& o = engine::GameObject::Create("Quad");
    auto& filter = o.AddComponent<engine::MeshFilter>();
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.GetMaterial().SetColor(engine::Material::COLOR, RED);
    for (const Case& c : cases)
    {
        const engine::MeshGeometry quad = engine::MeshPrimitive::Quad();
        // A fresh mesh for each case, so that a reversed winding is not carried over into the next
        // one.
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = quad.vertices;
        mesh->triangles = quad.triangles;
        // Swapping two corners of each triangle turns its winding round and leaves its shape as it
        // was.
        if (c.reversed)
            for (std::size_t i = 0; i < mesh->triangles.size(); i += 3)
                std::swap(mesh->triangles[i + 1], mesh->triangles[i + 2]);
        filter.mesh = mesh;
        // The negative x scale mirrors the quad about its own centre, so it covers the tested
        // pixel either way.
        o.GetTransform().SetLocalScale({c.mirrored ? -2.0f : 2.0f, 2.0f, 1.0f});
        renderer.GetMaterial().cull = c.cull;
        EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), c.shown ? RED : BLACK))
            << "reversed " << c.reversed << " mirrored " << c.mirrored << " cull " << static_cast<int>(c.cull);
    }
}

TEST_F(MeshCullingTest, TrianglesOfOneMeshDrawFarToNear)
{
    // Two squares facing the camera, the near one listed first; plain colours by vertex.
    auto mesh = std::make_shared<engine::Mesh>();
    for (const float z : {-1.0f, 1.0f})
        for (const glm::vec2 corner :
             {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
        {
            // The near square is shifted 0.2 left and the far one 0.2 right. They cover pixels 130
            // to 230 and 170 to 270 across, so 165 has only the near one, 235 only the far one and
            // 200 both.
            mesh->vertices.push_back({corner + glm::vec2(z * 0.2f, 0.0f), z});
            mesh->colors.push_back(z < 0 ? RED : BLUE);
        }
    // The near square's triangles come first, so drawing in list order would paint blue over red
    // at the centre. Both squares wind clockwise as the camera sees them, which makes their faces
    // point towards it.
    mesh->triangles = {0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5};
    engine::GameObject& o = engine::GameObject::Create("Layers");
    o.AddComponent<engine::MeshFilter>().mesh = mesh;
    o.AddComponent<engine::MeshRenderer>();
    const auto picture = Capture();
    EXPECT_TRUE(Near(picture->GetPixel(200, 150), RED));  // where both cover, the near one
    EXPECT_TRUE(Near(picture->GetPixel(235, 150), BLUE)); // the far one beside it
    EXPECT_TRUE(Near(picture->GetPixel(165, 150), RED));
}

TEST(MeshPrimitive, MeshFieldsGenerateQuadCubeAndSphereAndRefuseBadOnes)
{
    NoContext context;
    std::string error;
    struct Good
    {
        const char* json;
        std::size_t vertices;
        std::size_t indices;
    };
    // A sphere has (segments + 1) x (rings + 1) vertices, as the seam is doubled for its texture
    // coordinates. Its two pole rows have one triangle a segment and the others two: 8 segments
    // and 4 rings give 8 x (1 + 2 + 2 + 1) = 48 triangles. The cube has 4 vertices for each face
    // so that each face keeps its own normals.
    const Good goods[] = {{R"({"primitive": "quad"})", 4, 6},
                          {R"({"primitive": "cube"})", 24, 36},
                          {R"({"primitive": "sphere"})", 33 * 17, 32 * 30 * 3},
                          {R"({"primitive": "sphere", "segments": 8, "rings": 4})", 9 * 5, 8 * 6 * 3}};
    for (const Good& g : goods)
    {
        std::shared_ptr<engine::Mesh> mesh;
        ASSERT_TRUE(engine::FieldCodec<std::shared_ptr<engine::Mesh>>::Read(nlohmann::json::parse(g.json), mesh,
                                                                            context, error))
            << g.json << ": " << error;
        EXPECT_EQ(mesh->vertices.size(), g.vertices) << g.json;
        EXPECT_EQ(mesh->triangles.size(), g.indices) << g.json;
        EXPECT_EQ(mesh->normals.size(), g.vertices) << g.json;
        EXPECT_TRUE(mesh->IsValid()) << g.json;
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3)
        {
            // Each face's winding agrees with its normals, pointing out of the shape.
            const glm::vec3 a = mesh->vertices[static_cast<std::size_t>(mesh->triangles[i])];
            const glm::vec3 b = mesh->vertices[static_cast<std::size_t>(mesh->triangles[i + 1])];
            const glm::vec3 c = mesh->vertices[static_cast<std::size_t>(mesh->triangles[i + 2])];
            const glm::vec3 n = glm::cross(b - a, c - a);
            // A triangle without area has no direction to compare, so one collapsed at a pole
            // would fail here.
            ASSERT_GT(glm::length(n), 0.0f) << g.json << " triangle " << i / 3;
            EXPECT_GT(glm::dot(n, mesh->normals[static_cast<std::size_t>(mesh->triangles[i])]), 0.0f) << g.json;
        }
    }

    // The sphere's point facing the camera (-z) on the equator sits in the middle of the picture.
    const engine::MeshGeometry sphere = engine::MeshPrimitive::Sphere(32, 16);
    const auto front = std::min_element(sphere.vertices.begin(), sphere.vertices.end(),
                                        [](glm::vec3 p, glm::vec3 q) { return p.z < q.z; });
    // The primitive's radius is 0.5, which is why the globe is scaled by 2 to get a radius of 1.
    EXPECT_NEAR(front->z, -0.5f, 1e-5f);
    EXPECT_EQ(sphere.uv[static_cast<std::size_t>(front - sphere.vertices.begin())], glm::vec2(0.5f, 0.5f));

    // In turn: an unknown shape, a shape that is not a string, a field the shape does not have,
    // too few segments, too many rings and a fractional count.
    for (const char* bad : {R"({"primitive": "torus"})", R"({"primitive": 3})", R"({"primitive": "quad", "rings": 4})",
                            R"({"primitive": "sphere", "segments": 2})", R"({"primitive": "sphere", "rings": 999})",
                            R"({"primitive": "sphere", "rings": 2.5})"})
    {
        std::shared_ptr<engine::Mesh> mesh;
        EXPECT_FALSE(
            engine::FieldCodec<std::shared_ptr<engine::Mesh>>::Read(nlohmann::json::parse(bad), mesh, context, error))
            << bad;
        // A refused field must leave the target as it was, here null, and not half filled.
        EXPECT_EQ(mesh, nullptr);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
