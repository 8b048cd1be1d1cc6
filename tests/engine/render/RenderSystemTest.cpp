/*
 * Builds small scenes in code, draws them with the software backend and reads single pixels back
 * to check sorting, culling, camera output, texture upload, meshes and very large sprites. Probe
 * positions follow from one mapping: the default view shows 4 by 3 units on 400 by 300 pixels, so
 * a point lies at x = 200 + 100 * units and y = 150 + 100 * units, with y growing upwards.
 * AddSprite takes pixels, while later moves through the transform are in units. The plain TEST
 * cases run without the fixture and check loading and the refusal of bad input.
 */
#include "RenderFixture.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

// A card-side component that learns of visibility by message, as scene classes do.
class VisibilityListener : public engine::Behaviour
{
    ENGINE_TYPE(VisibilityListener, engine::Behaviour)
public:
    // A count and not a flag, so that a message sent twice for one change shows up as 2.
    int lost = 0;
    void OnBecameInvisible() { ++lost; }
};

ENGINE_DEFINE_TYPE(VisibilityListener)

void VisibilityListener::Describe(engine::TypeBuilder<VisibilityListener>& type)
{
    // The message finds its target by text, so the method has to be registered under exactly this
    // name.
    type.Operation("OnBecameInvisible", &VisibilityListener::OnBecameInvisible);
}

namespace
{

const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};
const engine::Color BLUE{0, 0, 1, 1};
const engine::Color YELLOW{1, 1, 0, 1};
// Doubles as the sign that nothing was drawn: a camera added without a colour clears to black.
const engine::Color BLACK = engine::Color::Black();

class RenderSystemTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        // Each test gets a new backend on top of the base set-up, so textures uploaded in one test
        // cannot reach the next.
        RenderFixture::SetUp();
        UseBackend(std::make_unique<engine::SoftwareBackend>());
    }
};

TEST_F(RenderSystemTest, DrawsSpritesByLayerThenOrderWithLineAndCjkText)
{
    AddCamera();
    // Three overlapping squares: the front layer wins over a higher order, order wins within a layer.
    AddSprite("Low", RED, {100, 150}, {80, 80}, 5);
    // Across the screen Low covers pixels 60 to 140, High 90 to 170 and FrontLayer 120 to 200. The
    // probe at 70 therefore sees Low alone, 115 sees Low under High, and 195 sees FrontLayer
    // alone.
    AddSprite("High", GREEN, {130, 150}, {80, 80}, 7);
    AddSprite("FrontLayer", BLUE, {160, 150}, {80, 80}, -3, "Front");
    engine::GameObject& lineObject = engine::GameObject::Create("Line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    // Runs from pixel 50 to 350 at y = 50. A width of 0.1 unit is 10 pixels, 45 to 55, so the
    // probe at y = 60 is clear of it, and x = 350 is the first pixel past its end, which must stay
    // black.
    line.positions = {{-1.5f, -1.0f, 0.0f}, {1.5f, -1.0f, 0.0f}};
    line.startWidth = line.endWidth = 0.1f;
    line.startColor = line.endColor = YELLOW;
    engine::GameObject& textObject = engine::GameObject::Create("Text");
    textObject.GetTransform().SetPosition({0.9f, 0.9f, 0.0f});
    auto& text = textObject.AddComponent<engine::TextMesh>();
    text.text = "ぞうさん 大象";
    text.fontSize = 40;

    const auto screen = Capture();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Width(), WIDTH);
    EXPECT_TRUE(Near(screen->GetPixel(70, 150), RED));
    EXPECT_TRUE(Near(screen->GetPixel(115, 150), GREEN)); // red and green overlap: order 7 over 5
    EXPECT_TRUE(Near(screen->GetPixel(150, 150), BLUE));  // all three: the front layer over order 7
    EXPECT_TRUE(Near(screen->GetPixel(195, 150), BLUE));
    EXPECT_TRUE(Near(screen->GetPixel(200, 50), YELLOW)); // the line at y = -1 unit
    EXPECT_TRUE(Near(screen->GetPixel(200, 60), BLACK));
    EXPECT_TRUE(Near(screen->GetPixel(350, 50), BLACK));

    EXPECT_TRUE(engine::TextRasterizer::HasGlyphs(text.text));
    const engine::Bounds b = text.GetBounds();
    int lit = 0;
    // The bounds are in units and go back to pixels by the same scale and offsets. Lit pixels are
    // counted instead of probed one by one, because the exact glyph shapes depend on the font.
    for (int y = static_cast<int>(b.Min().y * 100 + 150); y < static_cast<int>(b.Max().y * 100 + 150); ++y)
        for (int x = static_cast<int>(b.Min().x * 100 + 200); x < static_cast<int>(b.Max().x * 100 + 200); ++x)
            lit += screen->GetPixel(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(b.Size().x, 1.0f);
    EXPECT_GT(lit, 200);
}

TEST_F(RenderSystemTest, SortsByLayerOrderGroupAndDistance)
{
    engine::Camera& camera = AddCamera();
    // Neighbouring rows test one rule each: Back at order 50 still precedes Default at -2, order
    // -2 precedes 0, the farther z = 3 precedes z = 1 at equal layer and order, and order 1 comes
    // later although z = 9 is farthest.
    struct Case
    {
        const char* layer;
        int order;
        float z;
    };
    // Expected drawing order is the table's order.
    const Case cases[] = {{"Back", 50, -5.0f},  {"Default", -2, 0.0f}, {"Default", 0, 3.0f},
                          {"Default", 0, 1.0f}, {"Default", 1, 9.0f},  {"Front", -10, 0.0f}};
    std::vector<engine::Renderer*> shuffled;
    // No case stands at its own index in this shuffle, so a sort that returned its input unchanged
    // would fail at every position.
    for (int i : {4, 0, 5, 2, 1, 3})
    {
        auto& r = AddSprite("S", RED, {200, 150}, {10, 10}, cases[i].order, cases[i].layer);
        // Replaces the position AddSprite gave, so that x and y are equal and only z can separate
        // cases 2 and 3.
        r.GetTransform().SetPosition({0.0f, 0.0f, cases[i].z});
        // The name carries the table index, which tells where the renderer must end up.
        r.SetName(std::to_string(i));
        shuffled.push_back(&r);
    }
    const auto sorted = engine::RenderSystem::SortedFor(camera, shuffled);
    ASSERT_EQ(sorted.size(), 6u);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i]->Name(), std::to_string(i));
}

TEST_F(RenderSystemTest, SortingGroupDrawsItsRenderersTogether)
{
    AddCamera();
    engine::GameObject& group = engine::GameObject::Create("Group");
    group.AddComponent<engine::SortingGroup>().sortingOrder = 10;
    auto& inner = AddSprite("Inner", RED, {200, 150}, {40, 40}, -100);
    inner.GetTransform().SetParent(&group.GetTransform());
    AddSprite("Outside", GREEN, {200, 150}, {40, 40}, 5);
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), RED)); // the group's 10 beats 5, whatever the inner order

    // With the group off, the sprite falls back on its own order of -100, below Outside's 5, so
    // green covers it.
    group.GetComponent<engine::SortingGroup>()->SetEnabled(false);
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), GREEN));
}

TEST_F(RenderSystemTest, VisibilityFollowsTheCamerasAndNotifiesOnceWhenLost)
{
    AddCamera();
    auto& sprite = AddSprite("Potato", RED, {200, 150}, {20, 20});
    auto& listener = sprite.GetGameObject().AddComponent<VisibilityListener>();
    int lost = 0;
    int found = 0;
    sprite.becameInvisible.AddListener([&] { ++lost; });
    sprite.becameVisible.AddListener([&] { ++found; });
    app->Frame();
    EXPECT_TRUE(sprite.IsVisible());
    EXPECT_TRUE(sprite.IsSeenByMainCamera());
    EXPECT_EQ(found, 1);

    sprite.GetTransform().SetPosition({2.5f, 0.0f, 0.0f}); // the edge is at 2: 0.1 half-width still out
    app->Frame();
    // Nothing changes in this second frame, and it must stay silent: the event and the message
    // belong to the change, not to each frame spent out of view.
    app->Frame();
    EXPECT_FALSE(sprite.IsVisible());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(listener.lost, 1);

    // The left edge is at 2.05 - 0.1 = 1.95, inside the view that ends at 2. Testing the centre
    // alone would wrongly hide the sprite.
    sprite.GetTransform().SetPosition({2.05f, 0.0f, 0.0f}); // overlaps the edge
    app->Frame();
    EXPECT_TRUE(sprite.IsVisible());
    EXPECT_EQ(found, 2);

    engine::Destroy(sprite.GetGameObject());
    app->Frame();
    // A second frame, so that a notice delayed past the destruction would be counted too.
    app->Frame();
    EXPECT_EQ(lost, 1); // a renderer being destroyed is not told it became invisible
}

TEST_F(RenderSystemTest, RendererMadeDuringAFrameIsCulledInThatFrame)
{
    AddCamera();
    // Makes its sprite from Update, when the frame has already begun. The pointer serves the test
    // and also marks that the work is done, so a later frame would not make another.
    struct Spawner : engine::Behaviour
    {
        engine::SpriteRenderer* made = nullptr;
        void Update() override
        {
            if (made)
                return;
            engine::GameObject& o = engine::GameObject::Create("Made");
            made = &o.AddComponent<engine::SpriteRenderer>();
            made->sprite = RenderFixture::SolidSprite(RED, 4, 4);
        }
        // This local class has no type entry of its own, so it reports its base's.
        const engine::TypeInfo& Type() const override { return engine::Behaviour::StaticType(); }
    };
    auto& spawner = engine::GameObject::Create("Spawner").AddComponent<Spawner>();
    // A single frame is the point: if culling ran before Update, the new sprite would stay
    // invisible until the next one.
    app->Frame();
    ASSERT_NE(spawner.made, nullptr);
    EXPECT_TRUE(spawner.made->IsVisible());
}

TEST_F(RenderSystemTest, CullingMaskAndViewportRectDecideWhatEachCameraDraws)
{
    engine::Camera& main = AddCamera("Main Camera", BLACK);
    auto& onLayer3 = AddSprite("Hidden", RED, {100, 150}, {40, 40});
    onLayer3.GetGameObject().SetLayer(3);
    // A layer number is a bit position: layer 3 is the value 8. This mask holds every bit but that
    // one and the inset's holds that one alone, so the two cameras share no layer.
    main.cullingMask = ~(1 << 3);
    engine::Camera& inset = AddCamera("Inset", GREEN);
    // Gives up the main tag, so that IsSeenByMainCamera below speaks for the first camera.
    inset.GetGameObject().SetTag("Untagged");
    inset.depth = 1.0f;
    // Position and size as fractions of the screen: pixels 200 to 399 across, at full height. The
    // depth of 1 puts this camera after the main one, whose black would otherwise lie over the
    // green.
    inset.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    inset.cullingMask = 1 << 3;

    const auto screen = Capture();
    EXPECT_TRUE(Near(screen->GetPixel(100, 150), BLACK)); // the main camera skips layer 3
    EXPECT_TRUE(Near(screen->GetPixel(300, 20), GREEN));  // the inset clears its own half
    EXPECT_FALSE(onLayer3.IsSeenByMainCamera());
    EXPECT_TRUE(onLayer3.IsVisible()); // the inset camera's view reaches it
    EXPECT_EQ(inset.PixelWidth(), WIDTH / 2);
}

TEST_F(RenderSystemTest, TilingMaterialRepeatsTheTextureByItsScale)
{
    AddCamera();
    auto& sprite = AddSprite("Tiled", RED, {200, 150}, {200, 100});
    auto& texture = *sprite.sprite->texture;
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            texture.SetPixel(x, y, BLUE); // left half red, right half blue
    texture.Apply();
    sprite.sharedMaterial = std::make_shared<engine::Material>("Tiles", engine::Material::TILING_SHADER);
    sprite.sharedMaterial->SetFloat("_ScaleX", 2.0f);

    const auto screen = Capture();
    // Across 100 .. 300 the texture now shows twice: red, blue, red, blue, each 50 pixels wide.
    EXPECT_TRUE(Near(screen->GetPixel(125, 150), RED));
    EXPECT_TRUE(Near(screen->GetPixel(175, 150), BLUE));
    EXPECT_TRUE(Near(screen->GetPixel(225, 150), RED));
    EXPECT_TRUE(Near(screen->GetPixel(275, 150), BLUE));

    // One copy is now 200 / 1.5 = 133 pixels wide, so the second starts near 233 and is cut at
    // 300. Pixel 260 lies 160 in, and 160 * 1.5 = 240 wraps to texel 40, which is red. At scale 2
    // it would be 320, texel 120, blue, so the probe also shows that the new scale took effect.
    sprite.sharedMaterial->SetFloat("_ScaleX", 1.5f); // a cut copy at the far edge
    const auto cut = Capture();
    EXPECT_TRUE(Near(cut->GetPixel(260, 150), RED));
}

TEST_F(RenderSystemTest, CameraDrawsIntoItsTargetTextureAndReadPixelsCopiesIt)
{
    AddCamera("Main Camera", BLACK);
    engine::Camera& lens = AddCamera("Lens", GREEN);
    lens.GetGameObject().SetTag("Untagged");
    // 64 pixels over 4 units make 16 to a unit, so the dot is about 3 pixels wide, from 30.4 to
    // 33.6.
    lens.targetTexture = std::make_shared<engine::RenderTexture>(64, 48);
    AddSprite("Dot", RED, {200, 150}, {20, 20});
    app->Frame();

    const auto& target = *lens.targetTexture->ColorTexture();
    // The lens shows 4 x 3 world units at 64 x 48: the 0.2-unit dot covers the centre.
    EXPECT_TRUE(Near(target.GetPixel(32, 24), RED));
    EXPECT_TRUE(Near(target.GetPixel(2, 2), GREEN));

    engine::Texture copy(10, 10);
    // ReadPixels copies from the active texture, which is shared by the whole class. It is set
    // back to null at the end so that no later test starts with this one.
    engine::RenderTexture::SetActive(lens.targetTexture);
    // The block starts at (27, 19), so pixel (32, 24) in the middle of the dot lands at (5, 5) of
    // the copy.
    ASSERT_TRUE(engine::RenderTexture::ReadPixels(copy, {27, 19, 10, 10}, 0, 0));
    EXPECT_TRUE(Near(copy.GetPixel(5, 5), RED));
    EXPECT_FALSE(engine::RenderTexture::ReadPixels(copy, {70, 0, 10, 10}, 0, 0)); // wholly outside the source
    engine::RenderTexture::SetActive(nullptr);
}

TEST_F(RenderSystemTest, TexturesUploadOnlyWhenApplied)
{
    AddCamera();
    auto backend = std::make_unique<engine::SoftwareBackend>();
    // Taken before the move, while the unique_ptr still holds the object. It stays valid only as
    // long as this backend is in use.
    engine::SoftwareBackend* software = backend.get();
    UseBackend(std::move(backend));
    auto& sprite = AddSprite("Canvas", RED, {200, 150}, {20, 20});
    app->Frame();
    app->Frame();
    EXPECT_EQ(software->UploadCount(), 1);
    // Changes only the texture's own memory. The backend's copy waits for Apply, so many writes
    // can cost a single upload.
    sprite.sprite->texture->SetPixel(0, 0, BLUE);
    app->Frame();
    EXPECT_EQ(software->UploadCount(), 1); // not applied yet
    sprite.sprite->texture->Apply();
    app->Frame();
    EXPECT_EQ(software->UploadCount(), 2);
}

TEST_F(RenderSystemTest, RuntimeMeshDrawsWithItsMaterialTexture)
{
    AddCamera();
    engine::GameObject& o = engine::GameObject::Create("Canvas");
    auto mesh = std::make_shared<engine::Mesh>();
    // Two units a side: pixels 100 to 300 across and 50 to 250 up. Each of the four texels covers
    // 100 by 100 pixels, and both probes fall in the middle of one.
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2}; // clockwise on the screen: facing the camera
    mesh->RecalculateNormals();
    o.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    auto texture = std::make_shared<engine::Texture>(2, 2, GREEN);
    // Keeps each texel flat; smoothing would blend red and green between the texel centres.
    texture->filterMode = engine::FilterMode::Point;
    texture->SetPixel(0, 0, RED); // the bottom-left texel
    texture->Apply();
    renderer.GetMaterial().SetMainTexture(texture);

    const auto screen = Capture();
    EXPECT_TRUE(Near(screen->GetPixel(150, 100), RED)); // bottom-left quarter of the mesh
    EXPECT_TRUE(Near(screen->GetPixel(250, 200), GREEN));
    // The quad lies in the plane z = 0, so its normal must run straight along z. Either direction
    // is accepted.
    EXPECT_FLOAT_EQ(std::abs(mesh->normals[0].z), 1.0f);

    mesh->triangles = {0, 1, 7}; // broken: drawn as nothing, no read past the vertices
    EXPECT_TRUE(Near(Capture()->GetPixel(150, 100), BLACK));
}

TEST_F(RenderSystemTest, MeshFilterReadsItsMeshFromSceneDataAndRefusesABadOne)
{
    // Has to exist before the parse, since the errors are logged while the scene is read.
    engine::CaptureLog log;
    auto scene = std::make_unique<engine::Scene>("Meshes");
    std::string error;
    // Parse succeeds although two of the three meshes are refused: each of those fields stays null
    // with a logged reason, and the rest of the scene loads. Bad names vertices 1 and 2 but has
    // only vertex 0, and Odd has a field the mesh reader does not know.
    ASSERT_TRUE(engine::SceneFile::Parse(R"({"objects": [
        {"name": "Good", "components": [{"class": "MeshFilter", "fields": {"mesh": {"vertices": [[0, 0, 0],
            [1, 0, 0], [1, 1, 0]], "uv": [[0, 0], [1, 0], [1, 1]], "triangles": [0, 1, 2]}}}]},
        {"name": "Bad", "components": [{"class": "MeshFilter", "fields": {"mesh": {"vertices": [[0, 0, 0]],
            "triangles": [0, 1, 2]}}}]},
        {"name": "Odd", "components": [{"class": "MeshFilter", "fields": {"mesh": {"normals": []}}}]}]})",
                                         "meshes.json", *scene, error))
        << error;
    const auto& good = scene->Find("Good")->GetComponent<engine::MeshFilter>()->mesh;
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->vertices.size(), 3u);
    EXPECT_EQ(good->uv[2], glm::vec2(1, 1));
    EXPECT_EQ(good->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(scene->Find("Bad")->GetComponent<engine::MeshFilter>()->mesh, nullptr);
    EXPECT_EQ(scene->Find("Odd")->GetComponent<engine::MeshFilter>()->mesh, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "do not fit the vertices"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown mesh field normals"));
}

TEST_F(RenderSystemTest, UnknownSortingLayerWarnsOnceAndDrawsAsDefault)
{
    AddCamera();
    engine::CaptureLog log;
    // Counts as order 0 on Default, so B at order 1 there covers it.
    AddSprite("A", RED, {200, 150}, {20, 20}, 0, "Nowhere");
    AddSprite("B", GREEN, {200, 150}, {20, 20}, 1, "Default");
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), GREEN));
    // Sorts the same sprite once more; a warning given on each frame would raise the count to 2.
    app->Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST(SortingLayers, AuthoredTableLoadsAndABadFileKeepsDefault)
{
    // Drops any table loaded earlier, so the names below come from a new load.
    engine::SortingLayers::Unload();
    const auto& names = engine::SortingLayers::Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_LT(engine::SortingLayers::IndexOf("Background"), engine::SortingLayers::IndexOf("Default"));
    EXPECT_LT(engine::SortingLayers::IndexOf("Default"), engine::SortingLayers::IndexOf("ToolBar"));

    const std::string dir = ::testing::TempDir() + "/layers_bad";
    std::filesystem::create_directories(dir + "/settings");
    // The second entry is a number, which spoils the whole file: the valid A is not kept either,
    // and the table falls back to Default alone.
    std::ofstream(dir + "/settings/SortingLayers.json") << R"({"layers": ["A", 3]})";
    auto source = std::make_shared<engine::DirectorySource>(dir);
    engine::AssetFiles::Mount(source, true);
    engine::CaptureLog log;
    engine::SortingLayers::Load();
    // The bad source goes as soon as it has been read, and the closing Unload drops the one-name
    // table, so later tests load the authored layers again.
    engine::AssetFiles::Unmount(*source);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings/SortingLayers.json"));
    EXPECT_EQ(engine::SortingLayers::Names(), std::vector<std::string>{"Default"});
    engine::SortingLayers::Unload();
}

TEST(LineRenderer, SetPositionOutOfRangeIsLoggedAndIgnored)
{
    engine::Application app;
    engine::GameObject& o = engine::GameObject::Create("Line");
    auto& line = o.AddComponent<engine::LineRenderer>();
    // Makes 0 and 1 the valid indices, so 2 below is the first one past the end.
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 4, 0});
    engine::CaptureLog log;
    line.SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "position 2 of 2"));
    EXPECT_EQ(line.GetPosition(1), glm::vec3(3, 4, 0));
    EXPECT_EQ(line.PositionCount(), 2);
}

TEST(Material, FieldReadsShaderAndPropertiesAndRejectsBadData)
{
    // The reader needs a context, but these materials refer to no scene object, so both lookups
    // can simply answer null.
    struct NoContext : engine::FieldContext
    {
        std::string_view File() const override { return "test"; }
        engine::GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
        engine::Component* ResolveComponent(std::string_view, const engine::TypeInfo&, std::string&) override
        {
            return nullptr;
        }
    } context;
    std::shared_ptr<engine::Material> m;
    std::string error;
    ASSERT_TRUE(engine::FieldCodec<std::shared_ptr<engine::Material>>::Read(
        nlohmann::json::parse(R"({"name": "Grass", "shader": "Sprites/Tiling", "floats": {"_ScaleY": 3}})"), m, context,
        error));
    EXPECT_TRUE(m->IsTiling());
    EXPECT_FLOAT_EQ(m->GetFloat("_ScaleX"), 1.0f); // the shader's default
    EXPECT_FLOAT_EQ(m->GetFloat("_ScaleY"), 3.0f);
    EXPECT_TRUE(m->HasProperty("_ScaleX"));
    EXPECT_FALSE(m->HasProperty("_Morph"));
    EXPECT_TRUE(m->HasProperty("_MainTex")); // declared by the shader even while unset
    EXPECT_EQ(m->MainTexture(), nullptr);

    ASSERT_TRUE(engine::FieldCodec<std::shared_ptr<engine::Material>>::Read(
        nlohmann::json::parse(R"({"name": "Paper", "textures": {"_MainTex": "Sprites/Piano/body"}})"), m, context,
        error))
        << error;
    ASSERT_NE(m->MainTexture(), nullptr);
    EXPECT_GT(m->MainTexture()->Width(), 0);

    // Four kinds of mistake: not an object at all, text in place of a number, an unknown key, and
    // a texture path with nothing behind it.
    for (const char* bad : {R"([1, 2])", R"({"floats": {"_ScaleX": "wide"}})", R"({"colour": 1})",
                            R"({"textures": {"_MainTex": "Sprites/Nowhere/nothing"}})"})
    {
        // Starts out as the good material: a failed read must leave the caller's pointer alone,
        // neither null nor replaced by something half filled.
        auto keep = m;
        EXPECT_FALSE(engine::FieldCodec<std::shared_ptr<engine::Material>>::Read(nlohmann::json::parse(bad), keep,
                                                                                 context, error))
            << bad;
        EXPECT_EQ(keep, m);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

TEST_F(RenderSystemTest, ASpriteReachingFarPastTheScreenIsCutToItAndStillCoversIt)
{
    AddCamera();
    // 600 by 300 units, tilted, so every corner lies far outside the screen; a small square sits on top of it.
    auto sprite = SolidSprite(RED, 6, 3);
    // At 0.01 pixels to a unit, 6 by 3 texels become 600 by 300 units, which is 60000 by 30000
    // pixels on this screen.
    sprite->pixelsPerUnit = 0.01f;
    engine::GameObject& huge = engine::GameObject::Create("Huge");
    huge.GetTransform().SetEulerAngles({0.0f, 0.0f, 17.0f});
    huge.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    AddSprite("Small", BLUE, {300, 100}, {20, 20}, 1);

    const auto screen = Capture();
    ASSERT_TRUE(screen);
    // The four corner pixels are where a badly cut shape would leave gaps first; the centre shows
    // that the middle is filled too.
    for (glm::ivec2 p :
         {glm::ivec2{0, 0}, glm::ivec2{399, 0}, glm::ivec2{0, 299}, glm::ivec2{399, 299}, glm::ivec2{200, 150}})
        EXPECT_TRUE(Near(screen->GetPixel(p.x, p.y), RED)) << p.x << ", " << p.y;
    EXPECT_TRUE(Near(screen->GetPixel(300, 100), BLUE));
}

// A picture in four coloured quarters, red at the bottom left, green bottom right, blue top left, yellow top right.
static std::shared_ptr<engine::Texture> Quarters(int width, int height)
{
    // Starts all red, so the loop skips the bottom-left quarter. Of the pixels it does write,
    // those in the lower half must be on the right, hence green without a test of x.
    auto texture = std::make_shared<engine::Texture>(width, height, RED);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x >= width / 2 || y >= height / 2)
                texture->SetPixel(x, y, y < height / 2 ? GREEN : x < width / 2 ? BLUE : YELLOW);
    texture->filterMode = engine::FilterMode::Point;
    texture->Apply();
    return texture;
}

TEST_F(RenderSystemTest, AScreenSizedPictureDrawsWholeUprightMirroredAndTurned)
{
    // Pictures this large once made the software renderer read outside its buffers.
    engine::Screen::SetSize(2000, 1500);
    UseBackend(std::make_unique<engine::SoftwareBackend>());
    // This is half the view's height: 7.5 gives 15 units on 1500 pixels, again 100 to a unit, so
    // the picture fits the screen exactly.
    AddCamera().orthographicSize = 7.5f;
    auto sprite = SolidSprite(RED, 2000, 1500);
    sprite->texture = Quarters(2000, 1500);
    engine::GameObject& o = engine::GameObject::Create("Backdrop");
    o.AddComponent<engine::SpriteRenderer>().sprite = sprite;

    struct Case
    {
        const char* name;
        glm::vec3 scale;
        float angle;
        engine::Color bottomLeft, bottomRight, topLeft, topRight;
    };
    // Mirroring swaps left and right, while a half turn swaps both ways, so yellow from the top
    // right comes to the bottom left. Turning by 0.01 degrees moves a corner, 1250 pixels from the
    // centre, by only about 0.2 pixel, so the upright colours still hold though the edges are no
    // longer parallel to the screen's.
    const Case cases[] = {
        {"upright", {1, 1, 1}, 0.0f, RED, GREEN, BLUE, YELLOW},
        {"mirrored", {-1, 1, 1}, 0.0f, GREEN, RED, YELLOW, BLUE},
        {"half turn", {1, 1, 1}, 180.0f, YELLOW, BLUE, GREEN, RED},
        {"slightly turned", {1, 1, 1}, 0.01f, RED, GREEN, BLUE, YELLOW},
    };
    for (const Case& c : cases)
    {
        // Scale and angle are both set afresh, so no case inherits from the one before.
        o.GetTransform().SetLocalScale(c.scale);
        o.GetTransform().SetEulerAngles({0.0f, 0.0f, c.angle});
        const auto screen = Capture();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->Width(), 2000);
        // Each quarter is probed 2 pixels in from the screen's corner and again 10 pixels from the
        // centre at (1000, 750), so a picture that is shifted, stretched or cut short fails at one
        // end or the other.
        const struct
        {
            glm::ivec2 pixel;
            engine::Color color;
        } checks[] = {{{2, 2}, c.bottomLeft},       {{990, 740}, c.bottomLeft}, {{1997, 2}, c.bottomRight},
                      {{1010, 740}, c.bottomRight}, {{2, 1497}, c.topLeft},     {{990, 760}, c.topLeft},
                      {{1997, 1497}, c.topRight},   {{1010, 760}, c.topRight}};
        for (const auto& check : checks)
            EXPECT_TRUE(Near(screen->GetPixel(check.pixel.x, check.pixel.y), check.color))
                << c.name << " at " << check.pixel.x << ", " << check.pixel.y;
    }
}

TEST_F(RenderSystemTest, AnUprightSpriteAndTheSameSpriteTurnedATinyAngleDrawTheSamePixels)
{
    AddCamera();
    auto& sprite = AddSprite("Picture", RED, {200, 150}, {120, 80});
    // Gives the inside something to disagree about: a shift by one texel would show along x = 200
    // and y = 150, which the edge bands below do not excuse.
    sprite.sprite->texture = Quarters(120, 80);
    const auto upright = Capture();
    sprite.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.01f});
    const auto turned = Capture();
    ASSERT_TRUE(upright && turned);
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            // Each edge may move by the pixel its corners' rounding falls on.
            const bool edge =
                std::abs(x - 140) <= 1 || std::abs(x - 260) <= 1 || std::abs(y - 110) <= 1 || std::abs(y - 190) <= 1;
            differing += edge || Near(upright->GetPixel(x, y), turned->GetPixel(x, y)) ? 0 : 1;
        }
    // Two empty screens would also agree, so these probes make sure the picture was drawn, and the
    // right way round.
    EXPECT_TRUE(Near(upright->GetPixel(150, 120), RED));
    EXPECT_TRUE(Near(upright->GetPixel(250, 180), YELLOW));
    EXPECT_EQ(differing, 0);
}
