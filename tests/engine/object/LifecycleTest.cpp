/*
 * Drives the object lifecycle through an Application and checks the exact order of the callbacks
 * it sends. Recorder components write entries such as "a.Awake" into a static journal, and a
 * static filter limits which callback names are written; with an empty filter the frame callbacks
 * are written too. Most tests create objects, set the filter, trigger one change or run a frame,
 * then compare the journal with a literal list, so an extra or swapped callback fails. The later
 * tests use small behaviours that search, hide, copy or destroy objects from inside their own
 * callbacks, and keep what they saw in fields that are read afterwards.
 */
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using engine::Application;
using engine::GameObject;
using engine::Scene;

namespace
{

// The journal and the filter are static and outlive a test, while the application is a member and
// is new for each one. Both statics must therefore be reset here, or entries of one test would
// show up in the comparison of the next.
class LifecycleFixture : public ::testing::Test
{
protected:
    // The application member already exists when this runs, so anything journaled during its
    // construction is dropped as well.
    void SetUp() override
    {
        Recorder::Journal().clear();
        Recorder::Filter().clear();
    }
    // The application is destroyed after this, so callbacks sent while it shuts down may still
    // reach the journal; the next SetUp clears them.
    void TearDown() override { Recorder::Filter().clear(); }

    static std::vector<std::string>& Journal() { return Recorder::Journal(); }
    // The tests never pass this to GameObject::Create or to the finds, which work on the current
    // application, so it has to live as long as the test body.
    Application app;
};

// Builds a, b with its child c, and hidden, each with a Recorder. Three of the four are active,
// which gives the creation order a, b, c and leaves hidden for the tests that switch it on later.
// The scene is not active yet, so the caller decides when callbacks begin.
std::unique_ptr<Scene> SceneOfThree()
{
    auto scene = std::make_unique<Scene>("Three", 1);
    scene->CreateObject("a").AddComponent<Recorder>();
    GameObject& b = scene->CreateObject("b");
    b.AddComponent<Recorder>();
    // The child is built detached and gets its Recorder first, because the pointer is null once it
    // has been moved into b.
    auto child = std::make_unique<GameObject>("c");
    child->AddComponent<Recorder>();
    b.AddChild(std::move(child));
    GameObject& hidden = scene->CreateObject("hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    return scene;
}

} // namespace

// Creation goes object by object: Awake and OnEnable come as a pair before the next object is
// touched, and a parent comes before its child. Start is held back until a frame runs, so by then
// the whole scene has been created.
TEST_F(LifecycleFixture, SceneObjectsAreAllCreatedBeforeAnyFirstFrame)
{
    Recorder::Filter() = {"Awake", "OnEnable", "Start"};
    auto scene = SceneOfThree();
    EXPECT_TRUE(Journal().empty()) << "a scene still being built gets no callbacks";
    app.ActivateScene(std::move(scene));
    const std::vector<std::string> created{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"};
    EXPECT_EQ(Journal(), created);
    app.Frame();
    // The journal is not cleared between the two checks, so the second list is the whole history:
    // six creation entries followed by three Start entries. Update is filtered out and cannot
    // appear in between.
    std::vector<std::string> afterFrame = created;
    afterFrame.insert(afterFrame.end(), {"a.Start", "b.Start", "c.Start"});
    EXPECT_EQ(Journal(), afterFrame);
}

// An object that is inactive when its scene is activated gets no creation callbacks then. They run
// inside the first SetActive(true), before that call returns, and its Start follows in the next
// frame.
TEST_F(LifecycleFixture, InactiveObjectIsCreatedWhenFirstActivated)
{
    app.ActivateScene(SceneOfThree());
    app.Frame();
    Journal().clear();
    GameObject* hidden = app.ActiveScene().Find("hidden");
    ASSERT_NE(hidden, nullptr);
    Recorder::Filter() = {"Awake", "OnEnable", "Start", "Update"};
    hidden->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    app.Frame();
    // Entries are counted here instead of comparing the list, since a, b and c also write their
    // Update entries during this frame.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hidden.Start"), 1);
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hidden.Awake"), 1) << "creation runs once";
}

TEST_F(LifecycleFixture, InstantiatedCopyIsCreatedInsideTheCall)
{
    // The original is a local object that belongs to no scene, so its own Recorder stays silent
    // and the journal holds entries of the copy alone.
    GameObject original("proto");
    original.AddComponent<Recorder>().counter = 7;
    GameObject& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.Name(), "proto(Clone)");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"proto(Clone).Awake", "proto(Clone).OnEnable"}));
    // Field values travel with the copy: the 7 set on the original is read back from the clone's
    // own Recorder.
    EXPECT_EQ(copy.GetComponent<Recorder>()->counter, 7);
}

// On an active object in a running application AddComponent sends Awake and OnEnable before it
// returns. Values the caller assigns afterwards are therefore too late for Awake but in time for
// the first Update.
TEST_F(LifecycleFixture, ComponentAddedAtRunTimeIsCreatedInsideTheCall)
{
    Recorder::Filter() = {"Awake", "OnEnable", "Update"};
    GameObject& object = GameObject::Create("late");
    Recorder& r = object.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    r.counter = 3; // fields set right after the call are in place before the first frame
    app.Frame();
    EXPECT_EQ(Journal().back(), "late.Update");
}

TEST_F(LifecycleFixture, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNone)
{
    GameObject& object = GameObject::Create("doomed");
    engine::Ref<Recorder> ref(object.AddComponent<Recorder>());
    engine::Ref<GameObject> objectRef(object);
    // This frame uses up the first Start, so the frame compared below holds just the regular
    // per-frame callbacks and the ones sent on destruction.
    app.Frame();
    Journal().clear();

    engine::Destroy(object);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_TRUE(object.IsDestroying());
    // The plain reference to the object dangles after this frame; from here on the test may look
    // at the two Refs and the journal, but not at the object itself.
    app.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    const std::vector<std::string> lastFrame{"doomed.FixedUpdate", "doomed.Update", "doomed.LateUpdate",
                                             "doomed.OnDisable", "doomed.OnDestroy"};
    EXPECT_EQ(Journal(), lastFrame) << "it lives out the frame, then goes";
    // A further frame must leave the list as it was, which shows that the object was taken out of
    // the update and that OnDestroy is not sent twice.
    app.Frame();
    EXPECT_EQ(Journal(), lastFrame);
}

// The delay is counted in game time that advances with the frames. At 60 frames a second, 20
// frames make 0.33 s and the object lives; 11 more make 31 frames or about 0.52 s, past the limit
// of 0.5 s. Frame 30 would land right on the limit, where float rounding could decide.
TEST_F(LifecycleFixture, TimedDestroyWaitsForGameTime)
{
    GameObject& object = GameObject::Create("later");
    engine::Ref<GameObject> ref(object);
    engine::Destroy(object, 0.5f);
    app.RunFrames(20); // 0.33 s
    EXPECT_TRUE(ref);
    app.RunFrames(11);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleFixture, DestroyingAComponentLeavesItsObject)
{
    GameObject& object = GameObject::Create("keeper");
    Recorder& r = object.AddComponent<Recorder>();
    engine::Destroy(r);
    app.Frame();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // The component that remains is the object's Transform, so the object is still usable after
    // its Recorder has gone.
    EXPECT_EQ(object.Components().size(), 1u);
}

// Activating a scene first destroys what the previous one still holds and then creates the new
// objects. That is why the front of the journal is an OnDestroy entry, although the Awake entries
// of the new scene pass the filter too.
TEST_F(LifecycleFixture, SceneReplacementDestroysOldObjectsButKeepsKeptOnes)
{
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Recorder>();
    engine::DontDestroyOnLoad(kept);
    GameObject::Create("gone").AddComponent<Recorder>();
    app.Frame();
    Journal().clear();
    Recorder::Filter() = {"OnDestroy", "Awake"};
    app.ActivateScene(SceneOfThree());
    EXPECT_EQ(Journal().front(), "gone.OnDestroy");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "kept.OnDestroy"), 0);
    // The kept object is not part of the new scene's own content, yet a search by name still
    // reaches it.
    EXPECT_NE(engine::FindGameObject("kept"), nullptr);
    EXPECT_EQ(engine::FindGameObject("gone"), nullptr);
    EXPECT_EQ(app.ActiveScene().Name(), "Three");
}

namespace
{
// Moves its own object out of the scene's care while that scene is still being created. Type()
// answers with the type of Behaviour, which is enough here because the tests add this class
// directly and never look it up by type.
struct KeepsItself : engine::Behaviour
{
    void Awake() override { engine::DontDestroyOnLoad(GetGameObject()); }
    const engine::TypeInfo& Type() const override { return engine::Behaviour::StaticType(); }
};
} // namespace

// The callback of the first root may change the list of roots while activation is walking it. If
// manager left the list and the walk went on by index, button would slide into place 0 and be
// skipped at index 1. All three Awake entries in order show that no root is missed.
TEST_F(LifecycleFixture, RootThatKeepsItselfWhenCreatedDoesNotHideTheNextRoot)
{
    Recorder::Filter() = {"Awake"};
    auto scene = std::make_unique<Scene>("Managers", 0);
    GameObject& manager = scene->CreateObject("manager");
    manager.AddComponent<KeepsItself>();
    manager.AddComponent<Recorder>();
    scene->CreateObject("button").AddComponent<Recorder>();
    scene->CreateObject("label").AddComponent<Recorder>();
    app.ActivateScene(std::move(scene));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"manager.Awake", "button.Awake", "label.Awake"}));
}

// SetEnabled sends OnDisable and OnEnable at once, without waiting for a frame. The frame run
// while the component is off adds nothing, so exactly one Update appears, after OnEnable.
TEST_F(LifecycleFixture, DisablingComponentStopsUpdatesAndEnablingResumes)
{
    GameObject& object = GameObject::Create("switch");
    Recorder& r = object.AddComponent<Recorder>();
    app.Frame();
    Recorder::Filter() = {"Update", "OnDisable", "OnEnable"};
    Journal().clear();
    r.SetEnabled(false);
    app.Frame();
    r.SetEnabled(true);
    app.Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"switch.OnDisable", "switch.OnEnable", "switch.Update"}));
}

namespace
{

// A plain interface outside the engine's type tree. Searching by it has to work on the actual
// class of a component, as it is not derived from Component.
struct Greeter
{
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};

class Friendly : public engine::Behaviour, public Greeter
{
    ENGINE_TYPE(Friendly, engine::Behaviour)
public:
    int Greet() const override { return 1; }
};
// The Describe function below is declared by ENGINE_TYPE inside the class; it is empty because the
// class has no fields to register.
ENGINE_DEFINE_TYPE(Friendly)
void Friendly::Describe(engine::TypeBuilder<Friendly>&) {}

// Notes whether it was already being destroyed when its per-frame call came.
class Witness : public engine::Behaviour, public Greeter
{
    ENGINE_TYPE(Witness, engine::Behaviour)
public:
    static inline bool destroyingInUpdate = false; // static: read after the witness is gone
    int Greet() const override { return 3; }
    // Overwritten on each call, so the value left after the object is gone is the one from its
    // last Update.
    void Update() override { destroyingInUpdate = IsDestroying(); }
};
ENGINE_DEFINE_TYPE(Witness)
void Witness::Describe(engine::TypeBuilder<Witness>&) {}

} // namespace

// Three Friendly components exist, but hidden is off, so two are found: the one on first, then the
// one on child, in the order their objects were created.
TEST_F(LifecycleFixture, FindByInterfaceSkipsInactiveObjectsAndKeepsCreationOrder)
{
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Friendly>();
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Friendly>();
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    Friendly& underParent = child.AddComponent<Friendly>();
    hidden.SetActive(false);

    auto found = engine::FindObjects<Greeter>();
    ASSERT_EQ(found.size(), 2u);
    // Greeter is the second base of Friendly, so its part of the object lies at another address
    // than the Behaviour part. The cast makes the comparison use the same pointer that the search
    // returns.
    EXPECT_EQ(found[0], static_cast<Greeter*>(first.GetComponent<Friendly>()));
    EXPECT_EQ(found[1], static_cast<Greeter*>(&underParent));

    parent.SetActive(false);
    EXPECT_EQ(engine::FindObjects<Greeter>().size(), 1u) << "an inactive parent hides its children";
    hidden.SetActive(true);
    // Two active candidates exist again, first and hidden. The single result is the earlier
    // created one, not the one most recently switched on.
    EXPECT_EQ(engine::FindObjectOfType<Friendly>(), first.GetComponent<Friendly>());
}

// Covers a chain of three objects with the Recorder at the bottom, so a lookup that stopped at
// direct children would miss it.
TEST_F(LifecycleFixture, LookupsInChildrenAndParents)
{
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("leaf", &mid.GetTransform());
    Recorder& deep = leaf.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    // The search upwards begins at the object itself: leaf finds its own Transform, not that of
    // mid.
    EXPECT_EQ(leaf.GetComponentInParent<engine::Transform>(), &leaf.GetTransform());
    // The path given to FindChild is relative and leaves out the starting object, whereas Path()
    // begins with the name of the root.
    EXPECT_EQ(root.FindChild("mid/leaf"), &leaf);
    EXPECT_EQ(leaf.Path(), "root/mid/leaf");
    // Switching mid off hides leaf although leaf's own flag is unchanged. Lookups skip it from
    // then on unless the argument true asks for inactive objects as well.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
}

namespace
{

// Counts, in its creation callback, the recorders below it that are already active; optionally hides one child.
struct CountsChildren : engine::Behaviour
{
    ENGINE_TYPE(CountsChildren, engine::Behaviour)
public:
    std::size_t seen = 0;
    std::string hide;
    // The count is taken before the child is hidden, so a child that is about to be switched off
    // is still included. A name in hide must lead to an existing child, as the result is used
    // without a check.
    void Awake() override
    {
        seen = GetGameObject().GetComponentsInChildren<Recorder>().size();
        if (!hide.empty())
            GetGameObject().FindChild(hide)->SetActive(false);
    }
};
ENGINE_DEFINE_TYPE(CountsChildren)
void CountsChildren::Describe(engine::TypeBuilder<CountsChildren>&) {}

} // namespace

// Switching on a tree marks the descendants active before the first callback runs, but creates
// them one after the other and checks each again when its turn comes.
TEST_F(LifecycleFixture, CreationCallbackSeesTheActiveDescendantsOfATreeBeingSwitchedOn)
{
    app.ActivateScene(std::make_unique<Scene>("Tree", 1));
    GameObject& root = engine::GameObject::Create("root");
    // Off before the component is added, so its Awake waits and the test still has time to fill in
    // hide and to attach the children.
    root.SetActive(false);
    CountsChildren& counter = root.AddComponent<CountsChildren>();
    counter.hide = "later";
    for (const char* name : {"first", "later", "off"})
    {
        auto child = std::make_unique<GameObject>(name);
        child->AddComponent<Recorder>();
        if (std::string_view(name) == "off")
            child->SetActive(false);
        root.AddChild(std::move(child));
    }
    Recorder::Filter() = {"Awake"};
    // The Awake of root counts first and later, which makes 2, and then hides later. Creation goes
    // on with first, passes over later because it is now off, and passes over off, which was never
    // on.
    root.SetActive(true);
    EXPECT_EQ(counter.seen, 2u) << "both active children count, the switched-off one does not";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Awake"})) << "a child hidden by the callback is not created";
    EXPECT_FALSE(root.FindChild("later")->ActiveInHierarchy());
}

namespace
{

// Marks its own creation, so a find can show it was reached before it was created.
struct Shy : engine::Behaviour, Greeter
{
    ENGINE_TYPE(Shy, engine::Behaviour)
public:
    bool awoken = false;
    int Greet() const override { return 2; }
    void Awake() override { awoken = true; }
};
ENGINE_DEFINE_TYPE(Shy)
void Shy::Describe(engine::TypeBuilder<Shy>&) {}

// Looks around in its creation callback: by type, by interface and by name; may first instantiate a template and
// switch a root off and on again.
struct Scout : engine::Behaviour
{
    ENGINE_TYPE(Scout, engine::Behaviour)
public:
    std::vector<Shy*> byType;
    std::vector<Greeter*> byInterface;
    // Runs parallel to byType. The flags are copied at the moment of the search because the same
    // components turn awoken shortly afterwards.
    std::vector<bool> awokenWhenFound;
    GameObject* byName = nullptr;
    std::string nameToFind;
    // Not owned, and must outlive this component's Awake. A Scout inside the template leaves its
    // own pointer null, otherwise each copy would make another copy.
    const GameObject* templateToCopy = nullptr;
    std::string toggle;
    // The order matters: the switch and the copying come first, so the searches afterwards also
    // see the objects those steps created. Both can run the Awake of other Scouts before this one
    // has finished.
    void Awake() override
    {
        if (!toggle.empty())
        {
            GameObject* switched = engine::FindGameObject(toggle);
            switched->SetActive(false);
            switched->SetActive(true);
        }
        if (templateToCopy)
            engine::Instantiate(*templateToCopy);
        byType = engine::FindObjectsOfType<Shy>();
        byInterface = engine::FindObjects<Greeter>();
        for (const Shy* shy : byType)
            awokenWhenFound.push_back(shy->awoken);
        if (!nameToFind.empty())
            byName = engine::FindGameObject(nameToFind);
    }
};
ENGINE_DEFINE_TYPE(Scout)
void Scout::Describe(engine::TypeBuilder<Scout>&) {}

// Returns a detached tree that the caller owns. With "first" and "eye" the Shy ends up at the path
// first/eye, one level below the object that may carry a Scout.
std::unique_ptr<GameObject> WithShyChild(const char* name, const char* child)
{
    auto object = std::make_unique<GameObject>(name);
    auto below = std::make_unique<GameObject>(child);
    below->AddComponent<Shy>();
    object->AddChild(std::move(below));
    return object;
}

} // namespace

// The Scout sits on the first root, so its Awake runs before eye and late are created. The
// searches must find both all the same, in scene order, with awoken still false.
TEST_F(LifecycleFixture, FindsInTheFirstCreationCallbackOfASceneSeeTheWholeScene)
{
    auto scene = std::make_unique<Scene>("Whole", 1);
    GameObject& first = scene->AddRoot(WithShyChild("first", "eye"));
    Scout& scout = first.AddComponent<Scout>();
    scout.nameToFind = "late";
    scene->CreateObject("hidden").AddComponent<Shy>();
    scene->Find("hidden")->SetActive(false);
    Shy& late = scene->CreateObject("late").AddComponent<Shy>();
    Shy& eye = *scene->Find("first/eye")->GetComponent<Shy>();
    // The references taken above stay valid: moving the unique_ptr hands over the scene without
    // moving the scene or its objects.
    app.ActivateScene(std::move(scene));

    EXPECT_EQ(scout.byType, (std::vector<Shy*>{&eye, &late}))
        << "the caller's child, then a later root; not the hidden";
    EXPECT_EQ(scout.byInterface, (std::vector<Greeter*>{&eye, &late}));
    EXPECT_EQ(scout.awokenWhenFound, (std::vector<bool>{false, false})) << "creation order is unchanged";
    EXPECT_EQ(scout.byName, &late.GetGameObject());
    EXPECT_EQ(engine::FindObjectsOfType<Shy>(), scout.byType) << "the same order once everything is created";
    // Once activation returns, no component may be left in the list of those still waiting for
    // creation.
    EXPECT_TRUE(app.WakingComponents().empty());
}

// Nests three creations. The Awake of outer switches late off and on, which creates late at once;
// then it copies the template, whose Scout runs inside that call; then outer does its own
// searches. When the scene reaches late afterwards, it has already been created.
TEST_F(LifecycleFixture, FindsInTheCreationCallbacksOfAnInstantiatedTreeSeeTheWholeCopyOnce)
{
    // A local object outside any scene, so its own hand never appears in a search result; the
    // hands found below belong to copies.
    GameObject copied("copied");
    copied.AddComponent<Scout>();
    copied.AddChild(WithShyChild("arm", "hand"));

    auto scene = std::make_unique<Scene>("Nested", 1);
    Scout& outer = scene->CreateObject("outer").AddComponent<Scout>();
    outer.templateToCopy = &copied;
    outer.toggle = "late"; // switched off and on before it is created: its own creation callbacks run then
    GameObject& late = scene->CreateObject("late");
    const Scout& lateScout = late.AddComponent<Scout>();
    Shy& lateShy = late.AddComponent<Shy>();
    app.ActivateScene(std::move(scene));

    EXPECT_EQ(lateScout.byType, (std::vector<Shy*>{&lateShy})) << "listed by the scene and the switch, seen once";
    GameObject* copy = engine::FindGameObject("copied(Clone)");
    ASSERT_NE(copy, nullptr);
    Shy* hand = copy->FindChild("arm/hand")->GetComponent<Shy>();
    const Scout& inner = *copy->GetComponent<Scout>();
    EXPECT_EQ(inner.byType, (std::vector<Shy*>{&lateShy, hand}));
    // At the time of the inner search the Shy on late has been through its Awake because of the
    // switch, while the hand of the copy is listed but not created yet.
    EXPECT_EQ(inner.awokenWhenFound, (std::vector<bool>{true, false}));
    EXPECT_EQ(outer.byType, (std::vector<Shy*>{&lateShy, hand})) << "the copy is created inside the call";

    app.Frame();
    // The same now happens outside a scene activation: the search inside the call returns the two
    // older components first and the new hand last.
    GameObject& second = engine::Instantiate(copied);
    Shy* secondHand = second.FindChild("arm/hand")->GetComponent<Shy>();
    EXPECT_EQ(second.GetComponent<Scout>()->byType, (std::vector<Shy*>{&lateShy, hand, secondHand}))
        << "a copy made later sees its own child before the child is created";
    EXPECT_TRUE(app.WakingComponents().empty());
}

namespace
{

// Destroys its target in its per-frame call and looks for it straight after.
struct Killer : engine::Behaviour
{
    ENGINE_TYPE(Killer, engine::Behaviour)
public:
    engine::Ref<GameObject> victim;
    // Starts at 99, a count no search here can give, so a result of 0 proves that the search
    // really ran.
    std::size_t foundByType = 99;
    std::size_t foundByInterface = 99;
    GameObject* foundByName = nullptr;
    void Update() override
    {
        // Does nothing until a test sets the victim. The second condition keeps the results of the
        // first search if this runs again while the victim is being destroyed.
        if (!victim || victim->IsDestroying())
            return;
        engine::Destroy(*victim);
        foundByType = engine::FindObjectsOfType<Witness>().size();
        foundByInterface = engine::FindObjects<Greeter>().size();
        foundByName = engine::FindGameObject("victim");
    }
};
ENGINE_DEFINE_TYPE(Killer)
void Killer::Describe(engine::TypeBuilder<Killer>&) {}

} // namespace

TEST_F(LifecycleFixture, ADestroyedObjectLivesOutTheFrameButFindsSkipItAtOnce)
{
    // The killer is created before the victim, so its Update comes first in the frame and the
    // victim's own Update follows after the Destroy call.
    Killer& killer = GameObject::Create("killer").AddComponent<Killer>();
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Witness>();
    // The flag is static, so a value from an earlier run must not be taken for a result of this
    // one.
    Witness::destroyingInUpdate = false;
    victim.AddComponent<Recorder>();
    engine::Ref<GameObject> ref(victim);
    app.Frame();
    ASSERT_EQ(engine::FindObjectsOfType<Witness>().size(), 1u);
    Journal().clear();
    Recorder::Filter() = {"Update", "LateUpdate", "OnDisable", "OnDestroy"}; // the step calls depend on the frame

    // Set after a complete frame, so the victim is already past its Start and the next frame holds
    // just its regular callbacks.
    killer.victim = victim;
    app.Frame();
    EXPECT_EQ(killer.foundByType, 0u);
    EXPECT_EQ(killer.foundByInterface, 0u);
    EXPECT_EQ(killer.foundByName, nullptr);
    EXPECT_TRUE(Witness::destroyingInUpdate) << "its own per-frame call of that frame still runs, and knows";
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(ref) << "gone at the end of the frame";
    Journal().clear();
    app.Frame();
    EXPECT_TRUE(Journal().empty());
}
