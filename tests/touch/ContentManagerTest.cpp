/*
 * Checks how the manager steps the whole scene through None, In, Play and Out, and how
 * ContentPlayIn asks it to begin. A request only fills reservedState; the change itself happens in
 * the manager's step during a later app.Frame(), which is why the tests compare the state before
 * and after single frames. RecordingItem stands in for real content: it logs each call in order
 * and can hold a state open through its ended flag.
 */
#include "touch/content/ContentManager.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "touch/content/ContentPlayIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Reports what the manager tells it and ends a state only when allowed to.
class RecordingItem : public engine::Behaviour, public IContentItem
{
    ENGINE_TYPE(RecordingItem, engine::Behaviour)
public:
    // Calls of all three kinds share one list, so a comparison also checks their order.
    std::vector<std::string> calls;
    // The answer given for whatever state is asked about; false keeps the manager waiting.
    bool ended = true;

    void BeginState(ContentEntireState state) override { calls.push_back(std::string("begin ") + Name(state)); }
    void EndState(ContentEntireState state) override { calls.push_back(std::string("end ") + Name(state)); }
    void UpdateState(ContentEntireState state) override { calls.push_back(std::string("update ") + Name(state)); }
    bool IsEndState(ContentEntireState) override { return ended; }

private:
    static const char* Name(ContentEntireState state) { return engine::EnumToString(state); }
};

ENGINE_DEFINE_TYPE(RecordingItem)
void RecordingItem::Describe(engine::TypeBuilder<RecordingItem>&) {}

ContentManager& MakeManager()
{
    return engine::GameObject::Create("ContentManager").AddComponent<ContentManager>();
}

} // namespace

// With no items there is nothing to wait for, yet In still lasts one full frame before Play
// follows.
TEST(ContentManager, AnEmptySceneGoesFromInToPlayInTwoSteps)
{
    engine::Application app;
    ContentManager& manager = MakeManager();
    engine::CaptureLog log;
    manager.PlayIn();
    // PlayIn alone changes nothing yet; the request waits for the next step.
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::None);
    EXPECT_FALSE(manager.IsMoving());
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In);
    EXPECT_TRUE(manager.IsMoving());
    EXPECT_TRUE(log.Contains("ContentManager.EndState:None :" + app.ActiveScene().Name()));
    EXPECT_TRUE(log.Contains("ContentManager.BeginState:In :" + app.ActiveScene().Name()));
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Play);
    EXPECT_FALSE(manager.IsMoving());
}

TEST(ContentManager, TheLastRequestBeforeAStepWins)
{
    engine::Application app;
    ContentManager& manager = MakeManager();
    manager.PlayIn();
    // Replaces the pending In rather than queueing behind it, so In is never entered and the next
    // frame goes straight to Out.
    manager.PlayOut();
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Out);
    EXPECT_TRUE(manager.IsMoving());
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::None);
}

TEST(ContentManager, DrivesItemsAndWaitsForThemSkippingDisabledAndDestroyedOnes)
{
    engine::Application app;
    ContentManager& manager = MakeManager();
    auto& item = engine::GameObject::Create("item").AddComponent<RecordingItem>();
    auto& disabled = engine::GameObject::Create("disabled").AddComponent<RecordingItem>();
    disabled.SetEnabled(false);
    // Would hold In open for good if disabled items were asked, so reaching Play at the end proves
    // that they are skipped.
    disabled.ended = false;
    auto& doomed = engine::GameObject::Create("doomed").AddComponent<RecordingItem>();
    // Destroyed while it still refuses to end; the manager must not keep waiting for it or call
    // into it.
    doomed.ended = false;
    item.ended = false;
    manager.PlayIn();
    app.Frame();
    // Entering a state and its first update happen in the same frame.
    EXPECT_EQ(item.calls, (std::vector<std::string>{"begin In", "update In"}));
    engine::Destroy(doomed.GetGameObject());
    app.RunFrames(3);
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In); // the live item holds it
    EXPECT_TRUE(disabled.calls.empty());
    item.ended = true;
    // Cleared so that the final comparison covers just the two frames after the item gives way.
    item.calls.clear();
    app.Frame();
    // The frame in which the item first agrees still only updates In. The next one does the whole
    // change: end In, begin Play, update Play.
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In);
    app.Frame();
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::Play);
    EXPECT_EQ(item.calls, (std::vector<std::string>{"update In", "end In", "begin Play", "update Play"}));
}

TEST(ContentManager, ASecondManagerRemovesItsWholeObject)
{
    engine::Application app;
    ContentManager& first = MakeManager();
    engine::GameObject& second = engine::GameObject::Create("second");
    // A Ref can be tested after its object is gone, whereas the plain reference must not be used
    // after the frame below.
    engine::Ref<engine::GameObject> secondRef(second);
    second.AddComponent<ContentManager>();
    app.Frame();
    EXPECT_FALSE(secondRef);
    // The manager that came first remains the instance; the later one must not replace it on its
    // way out.
    EXPECT_EQ(ContentManager::Instance(), &first);
}

TEST(ContentPlayIn, RequestsInAtCreationOrBeforeTheFirstFrame)
{
    engine::Application app;
    ContentManager& manager = MakeManager();
    engine::GameObject& early = engine::GameObject::Create("early");
    // Activation is the moment under test, so the component is added while the object is inactive.
    early.SetActive(false);
    early.AddComponent<ContentPlayIn>();
    early.SetActive(true);
    EXPECT_EQ(manager.reservedState, ContentEntireState::In);

    // Emptied so that the second half cannot pass on the request left by the first.
    manager.reservedState = ContentEntireState::None;
    engine::GameObject& late = engine::GameObject::Create("late");
    late.SetActive(false);
    late.AddComponent<ContentPlayIn>().timing = ContentPlayIn::Timing::Started;
    late.SetActive(true);
    // With the Started timing, activation alone must not request anything.
    EXPECT_EQ(manager.reservedState, ContentEntireState::None);
    app.Frame(); // the request comes before the manager's step of the same frame
    EXPECT_EQ(manager.CurrentState(), ContentEntireState::In);
}

TEST(ContentPlayIn, DoesNothingWithoutAManager)
{
    engine::Application app;
    engine::CaptureLog log;
    // There is no manager in this scene, so the component has to report that and let the frame go
    // on.
    engine::GameObject::Create("card").AddComponent<ContentPlayIn>();
    app.Frame();
    EXPECT_TRUE(log.Contains("ContentManageris nothing"));
}
