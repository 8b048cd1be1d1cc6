/*
 * Runs components built on SingletonBehaviour and PriorityStackBehaviour, and the InterfaceHelper
 * search, inside a real Application. A duplicate or destroyed component is checked after a call to
 * app.Frame(), while priority changes and instance lookups are checked straight after the call
 * that causes them. The small component classes in the unnamed namespaces are the subjects, and
 * the fixture's application is where their objects live. The last test builds a whole scene first
 * and activates it afterwards, so that creation callbacks run with every object already in place.
 */
#include "core/base/InterfaceHelper.h"
#include "core/base/PriorityStackBehaviour.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class Keeper : public SingletonBehaviour<Keeper>
{
    ENGINE_TYPE(Keeper, SingletonBehaviour<Keeper>)
public:
    // Counts Init calls over all Keeper instances. Being static it outlives each test, so the
    // fixture has to set it back to zero.
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};
ENGINE_DEFINE_TYPE(Keeper)
void Keeper::Describe(engine::TypeBuilder<Keeper>&) {}

class WholeKeeper : public SingletonBehaviour<WholeKeeper>
{
    ENGINE_TYPE(WholeKeeper, SingletonBehaviour<WholeKeeper>)
public:
    // Makes a duplicate take its whole GameObject with it. Keeper leaves this alone and so covers
    // the default, where just the extra component goes.
    bool destroyObject() const override { return true; }
};
ENGINE_DEFINE_TYPE(WholeKeeper)
void WholeKeeper::Describe(engine::TypeBuilder<WholeKeeper>&) {}

class BackHandler : public PriorityStackBehaviour<BackHandler>
{
    ENGINE_TYPE(BackHandler, PriorityStackBehaviour<BackHandler>)
};
ENGINE_DEFINE_TYPE(BackHandler)
void BackHandler::Describe(engine::TypeBuilder<BackHandler>&) {}

struct SingletonFixture : ::testing::Test
{
    void SetUp() override { Keeper::inits = 0; }
    engine::Application app;
};

} // namespace

TEST_F(SingletonFixture, DuplicateRemovesOnlyItselfAndInitRunsOnce)
{
    engine::GameObject& first = engine::GameObject::Create("first");
    Keeper& kept = first.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::inits, 1) << "the first instance is initialised during its own creation";
    engine::GameObject& second = engine::GameObject::Create("second");
    second.AddComponent<Keeper>();
    // The Ref tests false once its object is destroyed, so it can be asked after the frame whether
    // or not the object survived.
    engine::Ref<engine::GameObject> secondRef(second);
    app.Frame();
    EXPECT_TRUE(secondRef) << "only the component goes";
    EXPECT_EQ(second.GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(Keeper::Instance(), &kept);
    EXPECT_EQ(Keeper::inits, 1);
}

TEST_F(SingletonFixture, DuplicateWithDestroyObjectRemovesItsWholeObject)
{
    engine::GameObject::Create("first").AddComponent<WholeKeeper>();
    engine::GameObject& second = engine::GameObject::Create("second");
    second.AddComponent<WholeKeeper>();
    engine::Ref<engine::GameObject> secondRef(second);
    // From here on only secondRef may be asked about the object, because the plain reference
    // second dangles once the frame has destroyed it.
    app.Frame();
    EXPECT_FALSE(secondRef);
}

TEST_F(SingletonFixture, MissingInstanceWarnsAndIsFoundOnceCreated)
{
    engine::CaptureLog log;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Keeperis nothing"));
    engine::GameObject& object = engine::GameObject::Create("late");
    Keeper& keeper = object.AddComponent<Keeper>();
    // The earlier lookup that found nothing must not be remembered: the same call now has to
    // return the new component.
    EXPECT_EQ(Keeper::Instance(), &keeper);
    EXPECT_EQ(Keeper::inits, 1);
    engine::Destroy(object);
    app.Frame();
    EXPECT_EQ(Keeper::Instance(), nullptr) << "searched again after its object is destroyed";
}

TEST_F(SingletonFixture, PriorityStackHandsBackToTheNextOlder)
{
    BackHandler& a = engine::GameObject::Create("a").AddComponent<BackHandler>();
    BackHandler& b = engine::GameObject::Create("b").AddComponent<BackHandler>();
    engine::GameObject& cObject = engine::GameObject::Create("c");
    BackHandler& c = cObject.AddComponent<BackHandler>();
    // Numbers are handed out from 1 in order of creation, and the active handler with the highest
    // number is the instance, here c with 3.
    EXPECT_EQ(a.priorityNumber, 1);
    EXPECT_EQ(b.priorityNumber, 2);
    EXPECT_EQ(c.priorityNumber, 3);
    EXPECT_EQ(BackHandler::Instance(), &c);
    // The hand-back needs no frame: with c inactive, b is the instance as soon as SetActive
    // returns.
    cObject.SetActive(false);
    EXPECT_EQ(BackHandler::Instance(), &b);
    // The object is active again when it is destroyed, so the second hand-back comes from removing
    // an active handler and not one that was already switched off.
    cObject.SetActive(true);
    engine::Destroy(cObject);
    app.Frame();
    EXPECT_EQ(BackHandler::Instance(), &b);
}

namespace
{

struct Listener
{
    virtual ~Listener() = default;
    virtual void Hear() = 0;
};

class EarA : public engine::Behaviour, public Listener
{
    ENGINE_TYPE(EarA, engine::Behaviour)
public:
    void Hear() override {}
};
ENGINE_DEFINE_TYPE(EarA)
void EarA::Describe(engine::TypeBuilder<EarA>&) {}

class EarB : public engine::Behaviour, public Listener
{
    ENGINE_TYPE(EarB, engine::Behaviour)
public:
    void Hear() override {}
};
ENGINE_DEFINE_TYPE(EarB)
void EarB::Describe(engine::TypeBuilder<EarB>&) {}

// Polymorphic like Listener, but no component derives from it, so a search for it has to come back
// empty.
struct Nobody
{
    virtual ~Nobody() = default;
};

} // namespace

TEST_F(SingletonFixture, InterfaceFinderGroupsByClassAndSkipsInactive)
{
    EarA& a1 = engine::GameObject::Create("a1").AddComponent<EarA>();
    EarB& b1 = engine::GameObject::Create("b1").AddComponent<EarB>();
    EarA& a2 = engine::GameObject::Create("a2").AddComponent<EarA>();
    engine::GameObject& hidden = engine::GameObject::Create("hidden");
    hidden.AddComponent<EarB>();
    hidden.SetActive(false);
    const auto all = InterfaceHelper::FindObjects<Listener>();
    // Creation order was a1, b1, a2. The result puts both EarA objects before the EarB, and the
    // EarB on the inactive object is left out.
    EXPECT_EQ(all, (std::vector<Listener*>{&a1, &a2, &b1}));
    // With true the search gives one object for each class: a2 drops out because a1 already stands
    // for EarA.
    EXPECT_EQ(InterfaceHelper::FindObjects<Listener>(true), (std::vector<Listener*>{&a1, &b1}));

    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    EXPECT_TRUE(InterfaceHelper::FindObjects<Nobody>().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No descendants found for type "));
}

namespace
{

// Gathers, in its creation callback, the listeners and the keeper of the scene being activated.
class Gatherer : public engine::Behaviour
{
    ENGINE_TYPE(Gatherer, engine::Behaviour)
public:
    std::vector<Listener*> heard;
    Keeper* keeper = nullptr;
    void Awake() override
    {
        heard = InterfaceHelper::FindObjects<Listener>();
        keeper = Keeper::Instance();
    }
};
ENGINE_DEFINE_TYPE(Gatherer)
void Gatherer::Describe(engine::TypeBuilder<Gatherer>&) {}

} // namespace

TEST_F(SingletonFixture, TheFirstCreationCallbackOfASceneFindsWhatComesLaterInIt)
{
    // Objects added to a scene that is not yet active get no creation callback. This lets the test
    // put everything in place before Gatherer::Awake runs.
    auto scene = std::make_unique<engine::Scene>("Later", 1);
    // The caller is created first, so its Awake runs ahead of the callbacks of the objects added
    // after it. Moving it down would leave the test proving nothing.
    engine::GameObject& caller = scene->CreateObject("caller");
    const Gatherer& gatherer = caller.AddComponent<Gatherer>();
    auto child = std::make_unique<engine::GameObject>("child");
    EarB& childEar = child->AddComponent<EarB>();
    caller.AddChild(std::move(child));
    EarA& laterEar = scene->CreateObject("later").AddComponent<EarA>();
    scene->CreateObject("hidden").AddComponent<EarA>();
    scene->Find("hidden")->SetActive(false);
    Keeper& keeper = scene->CreateObject("keeper").AddComponent<Keeper>();
    engine::GameObject& duplicate = scene->CreateObject("duplicate");
    duplicate.AddComponent<Keeper>();
    // The application takes over the scene, so the local pointer is null afterwards, while the
    // references taken above stay good because the objects themselves do not move.
    app.ActivateScene(std::move(scene));

    EXPECT_EQ(gatherer.heard, (std::vector<Listener*>{&childEar, &laterEar})) << "grouped by class as found";
    EXPECT_EQ(gatherer.keeper, &keeper) << "the first keeper of the file, before its own creation";
    // The early lookup from Gatherer::Awake must not lead to a second Init, and the duplicate must
    // not be initialised at all.
    EXPECT_EQ(Keeper::inits, 1);
    app.Frame();
    EXPECT_EQ(Keeper::Instance(), &keeper) << "its own creation callback keeps it";
    EXPECT_EQ(duplicate.GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(Keeper::inits, 1);
}
