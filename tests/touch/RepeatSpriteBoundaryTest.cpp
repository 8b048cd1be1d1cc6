/*
 * Checks how an object with a stretched sprite is filled with child copies: how many there are,
 * where they sit, how large they are, which template they come from and what they take over.
 * Objects are built inactive, their component fields are filled in, and activating them is what
 * makes the children appear. The sprite is one world unit square, so an object's local scale is
 * also its size in units, and the expected counts can be read straight off it.
 */
#include "touch/scroll/RepeatSpriteBoundary.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "touch/scroll/ParallaxAndRepeatScroll.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::GameObject;

namespace
{

struct RepeatSpriteBoundaryTest : ::testing::Test
{
    // Objects made inactive so the component's creation runs only once its fields are set.
    template <typename T>
    T& Prepared(GameObject& object)
    {
        // The object stays inactive after this, so a component the test adds next also waits for
        // the test's own SetActive(true).
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    engine::Application app;
};

std::shared_ptr<engine::Sprite> UnitSprite()
{
    auto sprite = std::make_shared<engine::Sprite>();
    // 100 pixels at 100 pixels per unit give a sprite one world unit wide and high.
    sprite->texture = std::make_shared<engine::Texture>(100, 100, engine::Color::White());
    sprite->rect = {0, 0, 100, 100};
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

bool Near(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

} // namespace

TEST_F(RepeatSpriteBoundaryTest, FillsItsAreaWithScaledCopies)
{
    // The grid values are column and row counts. 4 by 2 gives 8 copies of one unit; 2 by 1 gives 2
    // copies of 4 / 2 = 2 by 2 / 1 = 2 units. Zero takes the counts from the sprite's own size,
    // which is 4 by 2 again.
    struct Case
    {
        float gridX, gridY;
        std::size_t copies;
        glm::vec3 copyWorldScale;
        float stepX, stepY;
    };
    // A 1x1 sprite stretched to 4x2 world units.
    const Case cases[] = {
        {4.0f, 2.0f, 8, {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},
        {0.0f, 0.0f, 8, {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f},
        {2.0f, 1.0f, 2, {2.0f, 2.0f, 1.0f}, 2.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        GameObject& object = GameObject::Create("wall");
        object.GetTransform().SetPosition({10.0f, 5.0f, 2.0f});
        object.GetTransform().SetLocalScale({4.0f, 2.0f, 1.0f});
        auto& own = Prepared<engine::SpriteRenderer>(object);
        own.sprite = UnitSprite();
        own.sortingLayerName = "Props";
        own.sortingOrder = 7;
        auto& repeat = object.AddComponent<RepeatSpriteBoundary>();
        repeat.gridX = c.gridX;
        repeat.gridY = c.gridY;
        object.SetActive(true);

        const std::string label = "grid " + std::to_string(c.gridX) + "x" + std::to_string(c.gridY);
        // The copies take over the drawing, so the object's own renderer has to be off or the
        // stretched sprite would show as well.
        EXPECT_FALSE(own.Enabled()) << label;
        ASSERT_EQ(object.ChildCount(), c.copies) << label;
        const GameObject* first = object.Child(0);
        const GameObject* last = object.Child(c.copies - 1);
        EXPECT_TRUE(Near(first->GetTransform().Position(), {10.0f, 5.0f, 2.0f})) << label;
        // Copies run left and down from the object's position. The last of the 4 by 2 grid is at
        // 10 - 3 = 7 and 5 - 1 = 4, and the last of the 2 by 1 grid at 10 - 2 = 8 and 5 - 0 = 5.
        const float columns = 4.0f / c.stepX;
        EXPECT_TRUE(Near(last->GetTransform().Position(),
                         {10.0f - c.stepX * (columns - 1.0f), 5.0f - c.stepY * (2.0f / c.stepY - 1.0f), 2.0f}))
            << label;
        // World scale is compared because the parent is itself stretched, and a copy's local scale
        // has to make up for that.
        EXPECT_TRUE(Near(last->GetTransform().LossyScale(), c.copyWorldScale)) << label;
        const auto* tile = last->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->sprite, own.sprite);
        EXPECT_EQ(tile->sortingLayerName, "Props");
        EXPECT_EQ(tile->sortingOrder, 7);
        // The renderer count after the loop must be zero, so each wall has to be gone with its
        // copies by then.
        engine::Destroy(object);
        app.Frame();
    }
    EXPECT_EQ(engine::FindObjectsOfType<engine::SpriteRenderer>().size(), 0u) << "no temporary tile is left behind";
}

TEST_F(RepeatSpriteBoundaryTest, UsesItsTileTemplateAndRefusesAFlatSprite)
{
    // The template is held by the test's shared pointer and not made with Create; its name shows
    // up in the names of the copies.
    auto tile = std::make_shared<GameObject>("brick");
    tile->AddComponent<engine::SpriteRenderer>().sprite = UnitSprite();
    GameObject& object = GameObject::Create("wall");
    object.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto& own = Prepared<engine::SpriteRenderer>(object);
    own.sprite = UnitSprite();
    object.AddComponent<RepeatSpriteBoundary>().tileTemplate = tile;
    object.SetActive(true);
    ASSERT_EQ(object.ChildCount(), 2u);
    EXPECT_EQ(object.Child(0)->Name(), "brick(Clone)") << "copies of the template, not of its own sprite";

    GameObject& tall = GameObject::Create("tall");
    tall.GetTransform().SetLocalScale({1.0f, 2.5f, 1.0f});
    Prepared<engine::SpriteRenderer>(tall).sprite = UnitSprite();
    tall.AddComponent<RepeatSpriteBoundary>();
    tall.SetActive(true);
    EXPECT_EQ(tall.ChildCount(), 2u) << "a height of 2.5 rounds to 2 rows, half to even";

    engine::CaptureLog log;
    GameObject& flat = GameObject::Create("flat");
    // With no width there are no columns to make, so the object gets a warning with its name and
    // no children.
    flat.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Prepared<engine::SpriteRenderer>(flat).sprite = UnitSprite();
    flat.AddComponent<RepeatSpriteBoundary>();
    flat.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "flat: RepeatSpriteBoundary cannot tile"));
    EXPECT_EQ(flat.ChildCount(), 0u);
}

TEST_F(RepeatSpriteBoundaryTest, HandsItsParallaxTargetToEachCopy)
{
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag(engine::Camera::MAIN_TAG);
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>().orthographicSize = 5.0f;
    GameObject& view = GameObject::Create("view");

    auto tile = std::make_shared<GameObject>("hill");
    tile->AddComponent<engine::SpriteRenderer>().sprite = UnitSprite();
    tile->AddComponent<ParallaxAndRepeatScroll>().moveRate = 0.5f;
    GameObject& object = GameObject::Create("hills");
    object.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto& own = Prepared<engine::SpriteRenderer>(object);
    own.sprite = UnitSprite();
    auto& repeat = object.AddComponent<RepeatSpriteBoundary>();
    repeat.tileTemplate = tile;
    // The target is set on the repeating component and not on the template's scroller, so the
    // copies can follow the view only if it is handed on to them.
    repeat.parallaxTgt = view.GetTransform();
    object.SetActive(true);
    ASSERT_EQ(object.ChildCount(), 2u);
    app.Frame();

    view.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    app.Frame();
    // The copies start at x 0 and -1. At a rate of 0.5 the view's step of -1 moves each by -0.5,
    // to -0.5 and -1.5.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(object.Child(i)->GetTransform().Position().x, -static_cast<float>(i) - 0.5f, 1e-4f)
            << "copy " << i << " follows the view at half its speed, from where it was made";
}
