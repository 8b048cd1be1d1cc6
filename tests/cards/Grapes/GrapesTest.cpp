/*
 * Checks how GrapesMain deals hidden items behind grapes: after a deal, innerList[i] lies at the
 * position of outerList[i] and one sorting order below it. Two tests load the Grapes scene,
 * advance frames and only then look the component up; the third builds an inactive card by hand
 * and activates it once its lists are filled. The helpers turn a list into comparable names and
 * find the order an object is drawn at.
 */
#include "cards/Grapes/GrapesMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct GrapesRun : CardSceneRun
{
};

// A null entry becomes an empty string, so the result keeps one name per slot and two deals can be
// compared slot by slot.
std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& list)
{
    std::vector<std::string> names;
    for (const auto& object : list)
        names.push_back(object ? object->Name() : "");
    return names;
}

// A SortingGroup takes precedence, because it sorts its object's renderers as one unit. An object
// without a group must have a SpriteRenderer, which is read without a check.
int Order(const engine::GameObject& object)
{
    if (const auto* group = object.GetComponent<engine::SortingGroup>())
        return group->sortingOrder;
    return object.GetComponent<engine::SpriteRenderer>()->sortingOrder;
}

} // namespace

TEST(GrapesMain, EveryVisitHidesEachItemJustBehindADifferentGrape)
{
    GrapesRun run;
    engine::CaptureLog log;
    // The fixed seed makes both deals repeatable. It is set once, so the second load draws further
    // along the same stream and can give a different order.
    engine::Random::Seed(11);
    ASSERT_TRUE(run.loader.LoadScene("Grapes"));
    run.app.Frame();
    GrapesMain* main = engine::FindObjectOfType<GrapesMain>();
    ASSERT_NE(main, nullptr);
    ASSERT_GE(main->outerList.size(), 6u);
    // The loop below uses one index for both lists, so there must be at least as many items as
    // grapes.
    ASSERT_GE(main->innerList.size(), main->outerList.size());
    const std::vector<std::string> first = Names(main->outerList);
    for (std::size_t i = 0; i < main->outerList.size(); ++i)
    {
        const engine::GameObject& grape = *main->outerList[i];
        const engine::GameObject& item = *main->innerList[i];
        SCOPED_TRACE(grape.Name() + " covers " + item.Name());
        // Slots count from 0 and names from 1: slot 0 must not hold Grape1, slot 1 not Grape2.
        EXPECT_NE(grape.Name(), "Grape" + std::to_string(i + 1)) << "every grape leaves its authored place";
        EXPECT_LT(glm::length(item.GetTransform().Position() - grape.GetTransform().Position()), 1e-4f);
        EXPECT_EQ(Order(item), Order(grape) - 1);
    }

    const engine::GameObject& mascot = *engine::FindGameObject("MofliInner");
    ASSERT_NE(mascot.GetComponent<engine::SortingGroup>(), nullptr) << "its face hides behind the grape with it";

    ASSERT_TRUE(run.loader.LoadScene("Grapes"));
    run.app.Frame();
    // The reloaded scene brings its own GrapesMain, so the earlier pointer must not be used again;
    // the names in first are copies and stay valid.
    main = engine::FindObjectOfType<GrapesMain>();
    EXPECT_NE(Names(main->outerList), first) << "the next visit deals anew";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(GrapesMain, AGrapePulledAwayShowsTheItemBehindIt)
{
    GrapesRun run;
    ASSERT_TRUE(run.loader.LoadScene("Grapes"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    GrapesMain& main = *engine::FindObjectOfType<GrapesMain>();
    engine::GameObject& grape = *main.outerList[0];
    const glm::vec3 start = grape.GetTransform().Position();
    run.Touch(1, engine::TouchAction::Down, start);
    // Twenty steps of (0.2, -0.1) end at (4, -2), about 4.5 units away, which leaves room for a
    // lagging grape to pass the 2.0 check.
    for (int i = 1; i <= 20; ++i)
        run.Touch(1, engine::TouchAction::Move, start + glm::vec3(0.2f * static_cast<float>(i), -0.1f * i, 0.0f));
    run.Touch(1, engine::TouchAction::Up, start + glm::vec3(4.0f, -2.0f, 0.0f));
    run.app.RunFrames(30);
    EXPECT_GT(glm::length(grape.GetTransform().Position() - start), 2.0f) << "the grape stays where it was pulled";
    const engine::GameObject& item = *main.innerList[0];
    run.Touch(2, engine::TouchAction::Down, item.GetTransform().Position());
    EXPECT_GT(item.GetTransform().LocalScale().x, 1.1f) << "the uncovered item answers a touch";
    run.Touch(2, engine::TouchAction::Up, item.GetTransform().Position());
}

TEST(GrapesMain, TooFewItemsAreReportedAndTheRestStillDealt)
{
    engine::Application app;
    engine::CaptureLog log;
    engine::GameObject& card = engine::GameObject::Create("Card");
    // The card stays inactive while the lists are filled, so the deal starts only at the later
    // SetActive(true).
    card.SetActive(false);
    GrapesMain& main = card.AddComponent<GrapesMain>();
    std::vector<engine::GameObject*> grapes;
    for (int i = 0; i < 3; ++i)
    {
        engine::GameObject& grape = engine::GameObject::Create("grape" + std::to_string(i));
        grape.GetTransform().SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        grape.AddComponent<engine::SpriteRenderer>().sortingOrder = 10 * i;
        grapes.push_back(&grape);
        main.outerList.emplace_back(&grape);
    }
    engine::GameObject& item = engine::GameObject::Create("item");
    item.AddComponent<engine::SpriteRenderer>();
    main.innerList.emplace_back(&item);
    card.SetActive(true);

    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.records[0].message.find("3 grapes but only 1 hidden items"), std::string::npos);
    // The cover is read after the deal because any of the three grapes may end up in slot 0. If it
    // is the one with order 20, the item must have 19.
    const engine::GameObject& cover = *main.outerList[0];
    EXPECT_EQ(item.GetTransform().Position(), cover.GetTransform().Position());
    EXPECT_EQ(Order(item), Order(cover) - 1);
}
