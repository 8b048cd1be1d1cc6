/*
 * Presses and releases a finger on a pixel that several objects may cover, then reads the callback
 * journal to see which object received the press. The tests place boxes around the screen's centre
 * and vary one thing at a time: sorting, collider state, 2D against 3D hits, component order, the
 * parent chain and the camera's projection. Injected touches take effect when the application runs
 * a frame, so the scene has to be complete before the tap and the journal is read after it.
 */
#include "PointerFixture.h"

#include "engine/input/Physics3DRaycaster.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

using engine::Input;
using engine::TouchAction;
using ::testing::ElementsAre;

namespace
{

class HitOrderTest : public PointerFixture
{
protected:
    // Each sprite sits at world (0, 0), so any two of them overlap fully and only sorting, depth
    // or collider state can decide between them. The TapRecorder makes the object itself the
    // receiver of the press.
    engine::GameObject& Sprite(const std::string& name, const std::string& layer, int order)
    {
        engine::GameObject& go = Box(name, {0.0f, 0.0f});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        go.AddComponent<TapRecorder>();
        return go;
    }

    // The name of the object that receives a tap at the centre of the screen.
    std::string Tapped()
    {
        // Lines of an earlier tap would otherwise answer for this one. This tap's lines stay in
        // the journal afterwards, so a test can still check the whole sequence.
        PointerJournal::Lines().clear();
        Input::InjectTouch(1, TouchAction::Down, {200, 150});
        app->Frame();
        Input::InjectTouch(1, TouchAction::Up, {200, 150});
        app->Frame();
        // Skips lines such as "first.Enter" and stops at the first press. ".Down" has 5
        // characters, so "high.Down" (9) is cut to "high"; if nobody received the press, the
        // result is empty.
        for (const std::string& line : PointerJournal::Lines())
            if (line.ends_with(".Down"))
                return line.substr(0, line.size() - 5);
        return "";
    }
};

} // namespace

TEST_F(HitOrderTest, FrontmostColliderByItsRenderersSortingTakesTheTap)
{
    struct Case
    {
        const char* name;
        // Runs after both sprites exist and before the tap. Without a change, low has order 1 and
        // high has order 5 in the same layer.
        std::function<void(engine::GameObject& low, engine::GameObject& high)> change;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"higher order", [](engine::GameObject&, engine::GameObject&) {}, "high"},
        {"later sorting layer beats order",
         [](engine::GameObject& low, engine::GameObject&)
         { low.GetComponent<engine::SpriteRenderer>()->sortingLayerName = "Front"; },
         "low"},
        {"same sorting: nearer wins",
         [](engine::GameObject& low, engine::GameObject& high)
         {
             // The orders must tie at 1 first, or high would win by sorting and depth would not be
             // consulted. With the camera at z = -10, low at z = -1 is then 9 units away and high
             // 10.
             high.GetComponent<engine::SpriteRenderer>()->sortingOrder = 1;
             low.GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
         },
         "low"},
        {"a trigger is hit",
         [](engine::GameObject&, engine::GameObject& high)
         { high.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true); },
         "high"},
        {"a disabled collider is not",
         [](engine::GameObject&, engine::GameObject& high)
         { high.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); },
         "low"},
        {"nor one on a body that is not simulated",
         [](engine::GameObject&, engine::GameObject& high)
         {
             // The collider itself stays enabled here; it drops out of the hits because the body
             // it belongs to is not simulated.
             auto& body = high.AddComponent<engine::Rigidbody2D>();
             body.SetBodyType(engine::RigidbodyType2D::Static);
             body.SetSimulated(false);
         },
         "low"},
        {"nor an inactive object", [](engine::GameObject&, engine::GameObject& high) { high.SetActive(false); }, "low"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::GameObject& low = Sprite("low", "Default", 1);
        engine::GameObject& high = Sprite("high", "Default", 5);
        c.change(low, high);
        EXPECT_EQ(Tapped(), c.expected);
        // The next case builds its pair at the same pixel under the same names, so the old pair
        // has to be gone before that tap.
        engine::Destroy(low);
        engine::Destroy(high);
        app->Frame();
    }
}

// The cover sorts in front with order 3 against 0 and has no handler on itself or a parent. The
// tap ends there with no receiver instead of falling through to "back".
TEST_F(HitOrderTest, ColliderWithoutHandlersBlocksWhatLiesBehind)
{
    Sprite("back", "Default", 0);
    engine::GameObject& cover = Box("cover", {0.0f, 0.0f});
    cover.AddComponent<engine::SpriteRenderer>().sortingOrder = 3;
    EXPECT_EQ(Tapped(), "");
}

TEST_F(HitOrderTest, TwoDimensionalHitsComeBeforeNearerThreeDimensionalOnes)
{
    camera->GetGameObject().AddComponent<engine::Physics3DRaycaster>();
    engine::GameObject& solid = engine::GameObject::Create("solid");
    solid.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    solid.AddComponent<engine::BoxCollider3D>();
    solid.AddComponent<TapRecorder>();
    // The tap on the 3D box alone shows that it can be hit, so the second result is due to the
    // order of the hits. The solid is 5 units from the camera and the flat sprite 10, yet the
    // sprite wins.
    EXPECT_EQ(Tapped(), "solid");
    Sprite("flat", "Default", 0);
    EXPECT_EQ(Tapped(), "flat");
}

TEST_F(HitOrderTest, ComponentDeclaredFirstIsDispatchedBeforeEarlierOnes)
{
    engine::GameObject& go = Box("X", {0.0f, 0.0f});
    go.AddComponent<TapRecorder>();
    go.AddComponent<FirstRecorder>();
    ASSERT_EQ(Tapped(), "first");
    // FirstRecorder was added second but precedes TapRecorder in each shared callback. Enter and
    // Exit appear only for "first", because TapRecorder does not handle them.
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("first.Enter", "first.Down", "X.Down", "first.Up", "X.Up",
                                                     "first.Click", "X.Click", "first.Exit"));
}

// Only the leaf has a collider, and it has no handler. The middle object handles drags but not
// presses, so the search for a press receiver has to pass it and reach the parent.
TEST_F(HitOrderTest, ReceiverIsTheNearestAncestorThatHandlesTheCallback)
{
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.AddComponent<TapRecorder>();
    engine::GameObject& middle = engine::GameObject::Create("middle", &parent.GetTransform());
    middle.AddComponent<DragRecorder>();
    Box("leaf", {0.0f, 0.0f}, &middle.GetTransform());
    EXPECT_EQ(Tapped(), "parent");
}

TEST_F(HitOrderTest, PerspectiveCameraHitsEachColliderOnItsOwnPlane)
{
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    // Two unit boxes: one at the screen's centre on z = 0, one up and to the right on a far plane. At z = 10 the
    // view is 20 tan 30 high, so a point one unit right of the centre there lands nearer the centre on screen.
    engine::GameObject& near = Box("near", {0.0f, 0.0f});
    near.AddComponent<TapRecorder>();
    engine::GameObject& far = Box("far", {2.0f, 0.0f});
    // Box places its object at z = 0, so the depth has to be set afterwards.
    far.GetTransform().SetPosition({2.0f, 0.0f, 10.0f});
    far.AddComponent<TapRecorder>();
    EXPECT_EQ(Tapped(), "near");

    // At z = 10 a unit covers about 13 pixels, which puts this point near x = 226. On the plane z
    // = 0 the same pixel lies at x = 1, outside a box reaching from 1.6 to 2.4, so the hit
    // succeeds only if the far box is tested at its own depth.
    const glm::vec3 screen = camera->WorldToScreenPoint({2.0f, 0.0f, 10.0f});
    PointerJournal::Lines().clear();
    Input::InjectTouch(1, TouchAction::Down, {screen.x, screen.y});
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, {screen.x, screen.y});
    app->Frame();
    ASSERT_FALSE(PointerJournal::Lines().empty());
    EXPECT_EQ(PointerJournal::Lines().front(), "far.Down");
}
