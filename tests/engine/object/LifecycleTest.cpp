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

class LifecycleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Recorder::Journal().clear();
        Recorder::Filter().clear();
    }
    void TearDown() override { Recorder::Filter().clear(); }

    static std::vector<std::string>& Journal() { return Recorder::Journal(); }
    Application app;
};

std::unique_ptr<Scene> SceneOfThree()
{
    auto scene = std::make_unique<Scene>("Three", 1);
    scene->CreateObject("a").AddComponent<Recorder>();
    GameObject& b = scene->CreateObject("b");
    b.AddComponent<Recorder>();
    auto child = std::make_unique<GameObject>("c");
    child->AddComponent<Recorder>();
    b.AddChild(std::move(child));
    GameObject& hidden = scene->CreateObject("hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    return scene;
}

} // namespace

TEST_F(LifecycleFixture, SceneObjectsAreAllCreatedBeforeAnyFirstFrame)
{
    Recorder::Filter() = {"Awake", "OnEnable", "Start"};
    auto scene = SceneOfThree();
    EXPECT_TRUE(Journal().empty()) << "a scene still being built gets no callbacks";
    app.ActivateScene(std::move(scene));
    const std::vector<std::string> created{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"};
    EXPECT_EQ(Journal(), created);
    app.Frame();
    std::vector<std::string> afterFrame = created;
    afterFrame.insert(afterFrame.end(), {"a.Start", "b.Start", "c.Start"});
    EXPECT_EQ(Journal(), afterFrame);
}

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
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hidden.Start"), 1);
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hidden.Awake"), 1) << "creation runs once";
}

TEST_F(LifecycleFixture, InstantiatedCopyIsCreatedInsideTheCall)
{
    GameObject original("proto");
    original.AddComponent<Recorder>().counter = 7;
    GameObject& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.Name(), "proto(Clone)");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"proto(Clone).Awake", "proto(Clone).OnEnable"}));
    EXPECT_EQ(copy.GetComponent<Recorder>()->counter, 7);
}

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
    app.Frame();
    Journal().clear();

    engine::Destroy(object);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_TRUE(object.IsDestroying());
    app.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    const std::vector<std::string> lastFrame{"doomed.FixedUpdate", "doomed.Update", "doomed.LateUpdate",
                                             "doomed.OnDisable", "doomed.OnDestroy"};
    EXPECT_EQ(Journal(), lastFrame) << "it lives out the frame, then goes";
    app.Frame();
    EXPECT_EQ(Journal(), lastFrame);
}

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
    EXPECT_EQ(object.Components().size(), 1u);
}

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
    EXPECT_NE(engine::FindGameObject("kept"), nullptr);
    EXPECT_EQ(engine::FindGameObject("gone"), nullptr);
    EXPECT_EQ(app.ActiveScene().Name(), "Three");
}

namespace
{
struct KeepsItself : engine::Behaviour
{
    void Awake() override { engine::DontDestroyOnLoad(GetGameObject()); }
    const engine::TypeInfo& Type() const override { return engine::Behaviour::StaticType(); }
};
} // namespace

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
ENGINE_DEFINE_TYPE(Friendly)
void Friendly::Describe(engine::TypeBuilder<Friendly>&) {}

} // namespace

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
    EXPECT_EQ(found[0], static_cast<Greeter*>(first.GetComponent<Friendly>()));
    EXPECT_EQ(found[1], static_cast<Greeter*>(&underParent));

    parent.SetActive(false);
    EXPECT_EQ(engine::FindObjects<Greeter>().size(), 1u) << "an inactive parent hides its children";
    hidden.SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Friendly>(), first.GetComponent<Friendly>());
}

TEST_F(LifecycleFixture, LookupsInChildrenAndParents)
{
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.GetTransform());
    GameObject& leaf = GameObject::Create("leaf", &mid.GetTransform());
    Recorder& deep = leaf.AddComponent<Recorder>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<engine::Transform>(), &leaf.GetTransform());
    EXPECT_EQ(root.FindChild("mid/leaf"), &leaf);
    EXPECT_EQ(leaf.Path(), "root/mid/leaf");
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

TEST_F(LifecycleFixture, CreationCallbackSeesTheActiveDescendantsOfATreeBeingSwitchedOn)
{
    app.ActivateScene(std::make_unique<Scene>("Tree", 1));
    GameObject& root = engine::GameObject::Create("root");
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
    root.SetActive(true);
    EXPECT_EQ(counter.seen, 2u) << "both active children count, the switched-off one does not";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Awake"})) << "a child hidden by the callback is not created";
    EXPECT_FALSE(root.FindChild("later")->ActiveInHierarchy());
}
