/*
 * Checks which one of a selector's objects is shown, and which index it reports, after selections
 * by index, name, order, default and chance. SelectorScene builds the objects and a selector that
 * initialises as its holder is activated; tests then compare CurObjIndex with Shown, which reads
 * the objects' own active flags. The two can differ: an empty slot can hold the index while the
 * previous object stays visible.
 */
#include "touch/sequence/ActiveObjectSelector.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Objects a, b, twin, twin and an empty slot, with b the default; the selector initialises at creation.
struct SelectorScene
{
    engine::Application app;
    std::vector<engine::GameObject*> objects;
    ActiveObjectSelector* selector = nullptr;

    explicit SelectorScene(std::vector<std::string> names = {"a", "b", "twin", "twin", ""})
    {
        engine::GameObject& holder = engine::GameObject::Create("selector");
        // The holder stays inactive while its fields are filled in. With initOnCreate set,
        // activating it is what initialises the selector, so the array and the default must be
        // complete by then.
        holder.SetActive(false);
        selector = &holder.AddComponent<ActiveObjectSelector>();
        for (const std::string& name : names)
        {
            // An empty name becomes a null slot in both lists, which keeps positions in `objects`
            // equal to positions in objArray.
            engine::GameObject* object = name.empty() ? nullptr : &engine::GameObject::Create(name);
            objects.push_back(object);
            selector->objArray.emplace_back(object);
        }
        // With fewer than two names no default is set.
        if (objects.size() > 1)
            selector->defaultObj = objects[1];
        selector->initOnCreate = true;
        holder.SetActive(true);
    }

    // Indices of the shown objects.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        // Null slots are skipped but still counted, so the result can be compared directly with
        // CurObjIndex.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i] && objects[i]->ActiveSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
};

} // namespace

TEST(ActiveObjectSelector, InitialisesBeforeTheFirstFrameUnlessAskedAtCreation)
{
    engine::Application app;
    engine::GameObject& a = engine::GameObject::Create("a");
    engine::GameObject& b = engine::GameObject::Create("b");
    auto& selector = engine::GameObject::Create("selector").AddComponent<ActiveObjectSelector>();
    selector.objArray = {a, b};
    selector.defaultObj = b;
    // Adding the component has hidden nothing yet; the first frame applies the default, which
    // hides a and leaves b.
    EXPECT_TRUE(a.ActiveSelf());
    app.Frame();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_EQ(selector.curObj.Get(), &b);
    EXPECT_EQ(selector.CurObjIndex(), 1);

    // Here initOnCreate is set, so b alone is shown without a frame having run.
    SelectorScene scene;
    EXPECT_EQ(scene.Shown(), std::vector<int>{1});
}

TEST(ActiveObjectSelector, SelectionsShowExactlyTheChosenObject)
{
    struct Step
    {
        const char* what;
        std::function<void(ActiveObjectSelector&)> call;
        int index;
        std::vector<int> shown;
    };
    // The steps run in order on one scene, and each starts from the state the one before left.
    // After "twin" gives 3, the unknown name and the empty slot change nothing; next then moves
    // the index to 4, the null slot, while object 3 stays shown, and the next after that wraps to
    // 0. Inserting or reordering a step changes what the later ones must expect.
    const std::vector<Step> steps = {
        {"by index", [](ActiveObjectSelector& s) { s.SelectObjectByIndex(0); }, 0, {0}},
        {"the shown one again", [](ActiveObjectSelector& s) { s.SelectObjectByIndex(0); }, 0, {0}},
        {"by name", [](ActiveObjectSelector& s) { s.SelectObjectByName("b"); }, 1, {1}},
        {"a name used twice takes the later", [](ActiveObjectSelector& s) { s.SelectObjectByName("twin"); }, 3, {3}},
        {"an unknown name", [](ActiveObjectSelector& s) { s.SelectObjectByName("nobody"); }, 3, {3}},
        {"an empty slot", [](ActiveObjectSelector& s) { s.SelectObjectByIndex(4); }, 3, {3}},
        {"next onto an empty slot advances only the index",
         [](ActiveObjectSelector& s) { s.SelectNextObject(); },
         4,
         {3}},
        {"next wraps to the first", [](ActiveObjectSelector& s) { s.SelectNextObject(); }, 0, {0}},
        {"default", [](ActiveObjectSelector& s) { s.SelectDefaultObject(); }, 1, {1}},
        {"set default", [](ActiveObjectSelector& s) { s.SetDefaultByIndex(2); }, 2, {2}},
        {"the new default", [](ActiveObjectSelector& s) { s.SelectDefaultObject(); }, 2, {2}},
        {"inactive all keeps the index", [](ActiveObjectSelector& s) { s.InactiveAll(); }, 2, {}},
    };
    SelectorScene scene;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.call(*scene.selector);
        EXPECT_EQ(scene.selector->CurObjIndex(), step.index);
        EXPECT_EQ(scene.Shown(), step.shown);
    }
    // The default is still the one set by index 2, and hiding everything cleared neither it nor
    // curObj.
    EXPECT_EQ(scene.selector->defaultObj.Get(), scene.objects[2]);
    EXPECT_EQ(scene.selector->curObj.Get(), scene.objects[2]);
}

TEST(ActiveObjectSelector, RandomSelectionAlwaysMovesToAnotherObject)
{
    engine::Random::Seed(7);
    SelectorScene scene({"a", "b", "c"});
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 30; ++i)
    {
        // Taken before the call, since the rule under test is that the index differs from the
        // previous one, not just that it is valid.
        const int before = scene.selector->CurObjIndex();
        scene.selector->SelectObjectRandom();
        EXPECT_NE(scene.selector->CurObjIndex(), before);
        EXPECT_EQ(scene.Shown(), std::vector<int>{scene.selector->CurObjIndex()});
        ++seen[scene.selector->CurObjIndex()];
    }
    // Thirty moves must reach all three objects, which rules out a selection that only swaps
    // between two.
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(ActiveObjectSelector, RandomSelectionWithFewerThanTwoObjectsTakesWhatThereIs)
{
    SelectorScene one({"only"});
    // Hiding the object first makes the check below prove that the random selection showed it
    // again.
    one.selector->InactiveAll();
    one.selector->SelectObjectRandom();
    EXPECT_EQ(one.Shown(), std::vector<int>{0});

    // The explicit empty vector replaces the default argument's five names, so the selector has no
    // slots at all.
    SelectorScene none(std::vector<std::string>{});
    none.selector->SelectObjectRandom();
    EXPECT_EQ(none.selector->curObj.Get(), nullptr);
}

TEST(ActiveObjectSelector, AnIndexOutsideTheArrayIsLoggedAndChangesNothing)
{
    SelectorScene scene({"a", "b"});
    // Opened after the scene is built, so the count covers just the two calls below, one error for
    // each.
    engine::CaptureLog log;
    scene.selector->SelectObjectByIndex(5);
    scene.selector->SetDefaultByIndex(-1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("index 5 outside the 2 objects"));
    EXPECT_EQ(scene.Shown(), std::vector<int>{1});
    EXPECT_EQ(scene.selector->defaultObj.Get(), scene.objects[1]);
}
