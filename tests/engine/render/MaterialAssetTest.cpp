/*
 * Checks how materials and render textures named in scene JSON are loaded, shared, drawn and
 * reported when bad. SetUp mounts a set of in-memory files; a test then builds its scene as text
 * with Sprite, loads it with LoadObjects, adds a camera and reads pixels from a captured frame.
 * The asset store outlives a single scene, so TearDown empties it as well as unmounting the files.
 */
#include "RenderFixture.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Log.h"
#include "tests/support/MemoryAssetSource.h"

// A card-side holder of a material, as a card names the material of its effects.
class JuiceHolder : public engine::Behaviour
{
    ENGINE_TYPE(JuiceHolder, engine::Behaviour)
public:
    std::shared_ptr<engine::Material> failJuiceMat;
};

ENGINE_DEFINE_TYPE(JuiceHolder)

void JuiceHolder::Describe(engine::TypeBuilder<JuiceHolder>& type)
{
    // The string is the key that scene files use under "fields"; the JSON in the tests has to
    // match it.
    type.Field("failJuiceMat", &JuiceHolder::failJuiceMat);
}

namespace
{

const engine::Color WHITE = engine::Color::White();
const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};
const engine::Color BLUE{0, 0, 1, 1};
const engine::Color BLACK = engine::Color::Black();

class MaterialAssetTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        UseBackend(std::make_unique<engine::SoftwareBackend>());
        // Kept in a member because TearDown needs the same source again to unmount it.
        files = std::make_shared<MemoryAssetSource>();
        files->files["Sprites/Dot.sprite.json"] = R"({"shape": "rectangle", "size": [40, 40], "fill": "#ffffff"})";
        files->files["Materials/Juice.material.json"] = R"({"colors": {"_Color": [1, 1, 1, 1]}})";
        files->files["Materials/Top.material.json"] = R"({"renderQueue": 3500})";
        // The key is wrong on purpose: "colour" is no material field, and the error for it is
        // expected to name both the file and the key.
        files->files["Materials/Broken.material.json"] = R"({"colour": [1, 0, 0]})";
        files->files["RenderTextures/Lens.renderTexture.json"] = R"({"width": 64, "height": 48, "format": "ARGB32"})";
        engine::AssetFiles::Mount(files, true);
    }

    void TearDown() override
    {
        engine::AssetFiles::Unmount(*files);
        RenderFixture::TearDown();
        // Tests recolour the stored materials in place, so a Juice left red here would be red for
        // the next test that loads it. The store is emptied last, when the application and its
        // scene are gone.
        engine::AssetStore::Clear();
    }

    // Loads scene objects into a fresh active scene.
    void LoadObjects(const std::string& objects)
    {
        auto scene = std::make_unique<engine::Scene>("Materials");
        std::string error;
        // The argument is a comma-separated list of objects without the brackets. A parse failure
        // ends only this helper, not the test that called it.
        ASSERT_TRUE(engine::SceneFile::Parse(R"({"objects": [)" + objects + "]}", "materials.json", *scene, error))
            << error;
        // The new scene takes the fixture scene's place, so the tests add their cameras after this
        // call. The frame lets the change of scene take effect before they look objects up.
        app->ActivateScene(std::move(scene));
        app->Frame();
    }

    // A sprite object at a screen pixel with the given renderer fields.
    static std::string Sprite(const char* name, glm::ivec2 pixel, const std::string& fields)
    {
        // Pixels become units at 100 to one from the screen's centre: (100, 200) gives position
        // (-1.0, 0.5). The extra fields are a JSON fragment without a leading comma, which is
        // added here only when there is something to follow it.
        return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [)" +
               std::to_string((pixel.x - WIDTH / 2) / 100.0f) + ", " + std::to_string((pixel.y - HEIGHT / 2) / 100.0f) +
               R"(]}, "components": [{"class": "SpriteRenderer", "fields": {"sprite": "Sprites/Dot")" +
               (fields.empty() ? "" : ", " + fields) + "}}]}";
    }

    engine::SpriteRenderer& RendererOf(const char* name)
    {
        // The name must belong to an object with a SpriteRenderer in the active scene, as neither
        // lookup is checked.
        return *app->ActiveScene().Find(name)->GetComponent<engine::SpriteRenderer>();
    }

    std::shared_ptr<MemoryAssetSource> files;
};

TEST_F(MaterialAssetTest, HoldersOfOnePathShareOneMaterialAndInlineRecordsDoNot)
{
    LoadObjects(Sprite("SpillA", {100, 100}, R"("material": "Materials/Juice")") + "," +
                Sprite("SpillB", {300, 100}, R"("material": "Materials/Juice")") + "," +
                Sprite("InlineA", {100, 200}, R"("material": {"colors": {"_Color": [1, 1, 1, 1]}})") + "," +
                Sprite("InlineB", {300, 200}, R"("material": {"colors": {"_Color": [1, 1, 1, 1]}})") + "," +
                R"({"name": "Card", "components": [{"class": "JuiceHolder",
                    "fields": {"failJuiceMat": "Materials/Juice"}}]})");
    AddCamera();
    auto& holder = *app->ActiveScene().Find("Card")->GetComponent<JuiceHolder>();
    ASSERT_TRUE(holder.failJuiceMat);
    // These compare pointers, not contents: the field, the renderer and a direct load by path must
    // all hold the same object.
    EXPECT_EQ(holder.failJuiceMat, RendererOf("SpillA").sharedMaterial);
    EXPECT_EQ(holder.failJuiceMat, engine::AssetStore::Load<engine::Material>("Materials/Juice"));
    EXPECT_EQ(holder.failJuiceMat->name, "Juice");

    // Set once through the holder, red must reach both Spill sprites. Green on InlineA must leave
    // InlineB white, though their records read alike.
    holder.failJuiceMat->SetColor(engine::Material::COLOR, RED);
    RendererOf("InlineA").sharedMaterial->SetColor(engine::Material::COLOR, GREEN);
    auto picture = Capture();
    EXPECT_TRUE(Near(picture->GetPixel(100, 100), RED));
    EXPECT_TRUE(Near(picture->GetPixel(300, 100), RED));
    EXPECT_TRUE(Near(picture->GetPixel(100, 200), GREEN));
    EXPECT_TRUE(Near(picture->GetPixel(300, 200), WHITE));

    // A renderer's own material is a copy, of a shared material as of an inline one.
    RendererOf("SpillA").GetMaterial().SetColor(engine::Material::COLOR, BLUE);
    picture = Capture();
    EXPECT_TRUE(Near(picture->GetPixel(100, 100), BLUE));
    EXPECT_TRUE(Near(picture->GetPixel(300, 100), RED));
    // Asking for the renderer's own material also puts the copy in sharedMaterial, so the renderer
    // has left the shared one for good.
    EXPECT_NE(RendererOf("SpillA").sharedMaterial, holder.failJuiceMat);
}

TEST_F(MaterialAssetTest, MissingOrBadFilesLogOneErrorEachAndTheSceneRuns)
{
    // Has to exist before the scene is loaded, since loading is what logs the errors.
    engine::CaptureLog log;
    LoadObjects(Sprite("Lost", {100, 150}, R"("material": "Materials/Nowhere")") + "," +
                Sprite("Bad", {300, 150}, R"("material": "Materials/Broken")") + "," +
                R"({"name": "Lens", "components": [{"class": "Camera",
                    "fields": {"targetTexture": "RenderTextures/Nowhere"}}]})");
    AddCamera();
    // One each for the missing material, the material with the unknown key and the missing render
    // texture. The two Broken checks below look at parts of the same failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Materials/Nowhere"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Materials/Broken.material.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown material field colour"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RenderTextures/Nowhere"));
    EXPECT_EQ(RendererOf("Lost").sharedMaterial, nullptr);
    const auto picture = Capture(); // drawn with the default material
    EXPECT_TRUE(Near(picture->GetPixel(100, 150), WHITE));
    EXPECT_TRUE(Near(picture->GetPixel(300, 150), WHITE));
    EXPECT_EQ(app->ActiveScene().Find("Lens")->GetComponent<engine::Camera>()->targetTexture, nullptr);
}

TEST_F(MaterialAssetTest, RenderQueueComesBeforeSortingLayerAndOrder)
{
    LoadObjects(Sprite("Queued", {200, 150}, R"("material": "Materials/Top", "sortingLayerName": "Back",
                                               "sortingOrder": -50, "color": [1, 0, 0, 1])") +
                "," + Sprite("Front", {200, 150}, R"("sortingLayerName": "Front", "sortingOrder": 50,
                                                    "color": [0, 1, 0, 1])"));
    AddCamera();
    // Both sprites cover the same pixel. Queued would lose by layer and by order, so red on top
    // can only come from its higher queue.
    EXPECT_EQ(RendererOf("Queued").RenderQueue(), 3500);
    EXPECT_EQ(RendererOf("Front").RenderQueue(), engine::Material::DEFAULT_RENDER_QUEUE);
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), RED));

    RendererOf("Front").GetMaterial().renderQueue = 3500; // equal queues: the layers decide again
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), GREEN));
    // Raising the queue on one side again puts Queued back on top, with layers and orders
    // unchanged.
    RendererOf("Queued").GetMaterial().renderQueue = 4000;
    EXPECT_TRUE(Near(Capture()->GetPixel(200, 150), RED));
}

TEST_F(MaterialAssetTest, ACameraDrawsIntoARenderTextureFileThatAQuadShowsInTheSameFrame)
{
    // The lens sees layer 0 (the dot) and draws into the file's target; the main camera sees only layer 5,
    // where a quad's material shows that target. The lens's greater depth must not put it after the screen.
    LoadObjects(std::string(R"({"name": "Lens", "transform": {"position": [0, 0, -10]}, "components": [
                    {"class": "Camera", "fields": {"targetTexture": "RenderTextures/Lens", "depth": 5,
                     "cullingMask": 1, "orthographicSize": 1.5, "backgroundColor": [0, 1, 0, 1]}}]},
                 {"name": "Quad", "layer": 5, "transform": {"scale": [2, 2, 1]}, "components": [
                    {"class": "MeshFilter", "fields": {"mesh": {"primitive": "quad"}}},
                    {"class": "MeshRenderer", "fields": {"material": {"textures": {"_MainTex":
                        "RenderTextures/Lens"}}}}]},)") +
                Sprite("Dot", {200, 150}, R"("color": [1, 0, 0, 1])"));
    engine::Camera& main = AddCamera();
    // Without this the main camera would draw the dot itself, and a red centre would prove nothing
    // about the quad.
    main.cullingMask = 1 << 5;
    const auto target = engine::AssetStore::Load<engine::RenderTexture>("RenderTextures/Lens");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 64);
    // The scene's camera and a load by path must share one target, or the quad would show a
    // texture that nobody draws into.
    EXPECT_EQ(app->ActiveScene().Find("Lens")->GetComponent<engine::Camera>()->targetTexture, target);
    auto picture = Capture();
    // At scale 2 the quad covers pixels 100 to 300 across and 50 to 250 up, so (115, 75) is just
    // inside its lower-left corner and (40, 150) is outside.
    EXPECT_TRUE(Near(picture->GetPixel(200, 150), RED));  // the quad's centre shows the lens's dot
    EXPECT_TRUE(Near(picture->GetPixel(115, 75), GREEN)); // its corner the lens's background
    EXPECT_TRUE(Near(picture->GetPixel(40, 150), BLACK)); // outside the quad, the main camera's own

    // The lens sees 2 units to each side, so x = 5 takes the dot out of its view. Capture runs a
    // single frame: were the lens drawn after the main camera, the quad would still show the old
    // red dot.
    app->ActiveScene().Find("Dot")->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    picture = Capture();
    EXPECT_TRUE(Near(picture->GetPixel(200, 150), GREEN)); // the same frame's picture, not the last one
}

} // namespace
