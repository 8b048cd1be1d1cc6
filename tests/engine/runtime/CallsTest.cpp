#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/HandlerList.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

enum class Mood
{
    Calm,
    Wild
};
ENGINE_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Wild, "Wild"})

class Target : public engine::Behaviour
{
    ENGINE_TYPE(Target, engine::Behaviour)
public:
    std::vector<std::string> calls;
    void Bang() { calls.push_back("Bang"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(static_cast<int>(f * 10))); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Tint(const engine::Color& c) { calls.push_back(c == engine::Color(1, 0, 0, 1) ? "Tint red" : "Tint ?"); }
    void Both(float a, float b) { calls.push_back("Both " + std::to_string(static_cast<int>(a + b))); }
    void Shake(float duration, float magnitude)
    {
        calls.push_back("Shake " + std::to_string(duration).substr(0, 3) + " " +
                        std::to_string(magnitude).substr(0, 3));
    }
    void Place(int slot, const std::string& name, Mood mood)
    {
        calls.push_back("Place " + std::to_string(slot) + " " + name + " " + engine::EnumToString(mood));
    }
    void Paint(const engine::Color& c, engine::GameObject* object)
    {
        calls.push_back(std::string(c == engine::Color(1, 0, 0, 1) ? "Paint red " : "Paint ? ") +
                        (object ? object->Name() : "none"));
    }
    void Feel(Mood mood) { calls.push_back(std::string("Feel ") + engine::EnumToString(mood)); }
    void Mark(int n, bool on) { calls.push_back("Mark " + std::to_string(n) + (on ? " on" : " off")); }
    void Hide(engine::GameObject* object)
    {
        calls.push_back(object ? "Hide " + object->Name() : "Hide none");
        if (object)
            object->SetActive(false);
    }
};
ENGINE_DEFINE_TYPE(Target)
void Target::Describe(engine::TypeBuilder<Target>& type)
{
    type.Operation("Bang", &Target::Bang)
        .Operation("Count", &Target::Count)
        .Operation("Scale", &Target::Scale)
        .Operation("Say", &Target::Say)
        .Operation("Tint", &Target::Tint)
        .Operation("Both", &Target::Both)
        .Operation("Shake", &Target::Shake)
        .Operation("Place", &Target::Place)
        .Operation("Paint", &Target::Paint)
        .Operation("Feel", &Target::Feel)
        .Operation("Mark", &Target::Mark)
        .Operation("Hide", &Target::Hide);
}

class Bystander : public engine::Behaviour
{
    ENGINE_TYPE(Bystander, engine::Behaviour)
};
ENGINE_DEFINE_TYPE(Bystander)
void Bystander::Describe(engine::TypeBuilder<Bystander>&) {}

// Resolves every path to one object, as a scene loader would resolve paths in its file.
struct OneObjectContext : engine::FieldContext
{
    engine::GameObject* object = nullptr;
    std::string_view File() const override { return "test.json"; }
    engine::GameObject* ResolveObject(std::string_view, std::string&) override { return object; }
    engine::Component* ResolveComponent(std::string_view, const engine::TypeInfo& type, std::string& error) override
    {
        engine::Component* c = object->GetComponent(type);
        if (!c)
            error = "no " + type.name;
        return c;
    }
};

struct CallsFixture : ::testing::Test
{
    engine::Application app;
    engine::GameObject& object = engine::GameObject::Create("target");
    Target& target = object.AddComponent<Target>();
};

} // namespace

TEST_F(CallsFixture, InvokeCallsLaterAndCancelStopsIt)
{
    target.Invoke("Bang", 0.1f);
    target.InvokeRepeating("Bang", 0.5f, 0.5f);
    EXPECT_TRUE(target.IsInvoking("Bang"));
    app.RunFrames(5);
    EXPECT_TRUE(target.calls.empty());
    app.RunFrames(2);
    EXPECT_EQ(target.calls.size(), 1u);
    app.RunFrames(60);
    EXPECT_EQ(target.calls.size(), 3u) << "0.1 s once, then 0.5 s and 1.0 s";
    target.CancelInvoke("Bang");
    app.RunFrames(60);
    EXPECT_EQ(target.calls.size(), 3u);
    EXPECT_FALSE(target.IsInvoking("Bang"));
}

TEST_F(CallsFixture, DeactivationCancelsDelayedCalls)
{
    target.Invoke("Bang", 0.1f);
    object.SetActive(false);
    object.SetActive(true);
    app.RunFrames(20);
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(CallsFixture, InvokeOfAnUnknownOperationIsAnError)
{
    engine::CaptureLog log;
    target.Invoke("Nope", 0.0f);
    target.Invoke("Count", 0.0f); // takes an argument
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    app.Frame();
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(CallsFixture, SendMessageReachesOnlyComponentsThatHaveTheOperation)
{
    object.AddComponent<Bystander>();
    Target& second = object.AddComponent<Target>();
    EXPECT_EQ(engine::SendMessage(object, "Bang"), 2);
    EXPECT_EQ(engine::SendMessage(object, "Count", 5), 2);
    EXPECT_EQ(engine::SendMessage(object, "Count", std::string("five")), 0) << "wrong argument type";
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Bang", "Count 5"}));
}

TEST(Event, MemberListenersAreRemovedByTargetAndOperation)
{
    engine::Application app;
    Target& a = engine::GameObject::Create("a").AddComponent<Target>();
    Target& b = engine::GameObject::Create("b").AddComponent<Target>();
    engine::Event<int> event;
    event.AddListener(a, &Target::Count);
    event.AddListener(b, &Target::Count);
    event.AddListener(a, &Target::Count);
    event.Invoke(1);
    event.RemoveListener(a, &Target::Count);
    event.Invoke(2);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"Count 1", "Count 1", "Count 2"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"Count 1", "Count 2"}));

    int seen = 0;
    const int id = event.AddListener([&](int n) { seen += n; });
    engine::Destroy(b.GetGameObject());
    app.Frame();
    event.Invoke(3); // b is gone: skipped, not called
    event.RemoveListener(id);
    event.Invoke(4);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(a.calls.back(), "Count 4");
}

TEST_F(CallsFixture, HandlerListFromSceneDataCallsBoundOperationsInOrder)
{
    OneObjectContext context;
    context.object = &object;
    const auto j = nlohmann::json::parse(R"([
        {"target": {"ref": "target", "component": "Target"}, "operation": "Bang"},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Count", "argument": 4},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Say", "argument": "hi"},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Tint", "argument": "#ff0000"},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Scale", "dynamic": true},
        {"target": {"ref": "target"}, "operation": "SetActive", "argument": true}
    ])");
    engine::HandlerList<float> list;
    std::string error;
    ASSERT_TRUE(engine::FieldCodec<engine::HandlerList<float>>::Read(j, list, context, error)) << error;
    list.Invoke(0.5f);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Bang", "Count 4", "Say hi", "Tint red", "Scale 5"}));
}

TEST_F(CallsFixture, HandlerListBindsSeveralArgumentsOfEveryKind)
{
    OneObjectContext context;
    context.object = &object;
    const auto j = nlohmann::json::parse(R"([
        {"target": {"ref": "target", "component": "Target"}, "operation": "Shake", "arguments": [3.8, 0.1]},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Place", "arguments": [2, "left", "Wild"]},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Paint",
         "arguments": ["#ff0000", {"ref": "target"}]},
        {"target": {"ref": "target", "component": "Target"}, "operation": "Count", "arguments": [4]}
    ])");
    engine::HandlerList<> list;
    std::string error;
    ASSERT_TRUE(engine::FieldCodec<engine::HandlerList<>>::Read(j, list, context, error)) << error;
    list.Invoke();
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"Shake 3.8 0.1", "Place 2 left Wild", "Paint red target", "Count 4"}));
}

TEST_F(CallsFixture, HandlerListDropsEachEntryThatDoesNotFitAndKeepsTheRest)
{
    OneObjectContext context;
    context.object = &object;
    struct Case
    {
        const char* entry; // the members after the target, or a whole entry in braces
        const char* error;
    };
    const Case cases[] = {
        {R"("operation": "Missing")", "no operation Missing"},
        {R"("operation": "Count")", "needs an argument"},
        {R"("operation": "Count", "argument": "x")", "integer"},
        {R"("operation": "Both", "dynamic": true)", "does not take"},
        {R"({"target": {"ref": "t", "component": "Nowhere"}, "operation": "Bang"})", "unknown class"},
        {R"({"operation": "Bang"})", "needs a target"},
        {R"("operation": "Shake", "arguments": [3.8])", "Target.Shake takes 2 arguments, not 1"},
        {R"("operation": "Shake", "argument": 3.8)", "Target.Shake takes 2 arguments, not 1"},
        {R"("operation": "Shake", "arguments": [1, 2, 3])", "takes 2 arguments, not 3"},
        {R"("operation": "Shake", "arguments": [3.8, "x"])", "Target.Shake: argument 2: expected a number"},
        {R"("operation": "Place", "arguments": [1, "a", "Odd"])", "Target.Place: argument 3"},
        {R"("operation": "Bang", "arguments": [1])", "takes no bound argument"},
        {R"("operation": "Shake", "arguments": 3)", "arguments must be a list"},
        {R"("operation": "Count", "argument": 1, "arguments": [1])", "either argument or arguments"},
        {R"("operation": "Scale", "dynamic": true, "argument": 1)", "a dynamic handler takes no bound argument"},
        {R"("operation": "Scale", "dynamic": "yes")", "dynamic must be true or false"},
    };
    const std::string good = R"({"target": {"ref": "t", "component": "Target"}, "operation": "Bang"})";
    for (const Case& c : cases)
    {
        const std::string entry =
            c.entry[0] == '{' ? c.entry
                              : R"({"target": {"ref": "t", "component": "Target"}, )" + std::string(c.entry) + "}";
        SCOPED_TRACE(entry);
        target.calls.clear();
        engine::CaptureLog log;
        engine::HandlerList<float> list;
        std::string error;
        const auto j = nlohmann::json::parse("[" + good + ", " + entry + ", " + good + "]");
        EXPECT_TRUE(engine::FieldCodec<engine::HandlerList<float>>::Read(j, list, context, error)) << error;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: [1]: ") &&
                    log.Contains(engine::LogLevel::Error, c.error))
            << (log.records.empty() ? "" : log.records[0].message);
        list.Invoke(1.0f);
        EXPECT_EQ(target.calls, (std::vector<std::string>{"Bang", "Bang"})) << "the entries around it still run";
    }
    engine::HandlerList<float> list;
    std::string error;
    EXPECT_FALSE(engine::FieldCodec<engine::HandlerList<float>>::Read(nlohmann::json::object(), list, context, error));
    EXPECT_NE(error.find("expected a list of handlers"), std::string::npos) << error;
}

TEST_F(CallsFixture, ValuePassingListsHandAnEnumAndAnIntBoolPairOn)
{
    OneObjectContext context;
    context.object = &object;
    const auto entry = [](const char* operation)
    {
        return nlohmann::json::parse(std::string(R"([{"target": {"ref": "t", "component": "Target"}, "operation": ")") +
                                     operation + R"(", "dynamic": true}])");
    };
    using Marks = engine::HandlerList<int, bool>;
    using Swapped = engine::HandlerList<bool, int>;
    engine::HandlerList<Mood> moods;
    Marks marks;
    std::string error;
    ASSERT_TRUE(engine::FieldCodec<engine::HandlerList<Mood>>::Read(entry("Feel"), moods, context, error)) << error;
    ASSERT_TRUE(engine::FieldCodec<Marks>::Read(entry("Mark"), marks, context, error)) << error;
    moods.Invoke(Mood::Wild);
    marks.Invoke(7, true);
    marks.Invoke(-1, false);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Feel Wild", "Mark 7 on", "Mark -1 off"}));

    engine::CaptureLog log;
    Swapped swapped;
    ASSERT_TRUE(engine::FieldCodec<Swapped>::Read(entry("Mark"), swapped, context, error));
    EXPECT_TRUE(swapped.bound.empty()) << "the order of the values matters";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target.Mark does not take the list's arguments"));
}

TEST_F(CallsFixture, HandlerListTargetsAreRemappedInACopy)
{
    engine::HandlerList<> original;
    engine::BoundHandler h;
    h.target.Reset(&target);
    h.operation = "Bang";
    original.bound.push_back(h);
    engine::GameObject& copy = engine::Instantiate(object);
    engine::CloneContext context;
    context.copies[&target] = copy.GetComponent<Target>();
    engine::HandlerList<> copied;
    engine::FieldCodec<engine::HandlerList<>>::Copy(original, copied, context);
    copied.Invoke();
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(copy.GetComponent<Target>()->calls, (std::vector<std::string>{"Bang"}));
}

namespace
{
struct PathContext : engine::FieldContext
{
    std::map<std::string, engine::GameObject*, std::less<>> objects;
    std::string_view File() const override { return "test.json"; }
    engine::GameObject* ResolveObject(std::string_view path, std::string& error) override
    {
        const auto it = objects.find(path);
        if (it == objects.end())
            return error = "no object " + std::string(path), nullptr;
        return it->second;
    }
    engine::Component* ResolveComponent(std::string_view path, const engine::TypeInfo& type,
                                        std::string& error) override
    {
        engine::GameObject* o = ResolveObject(path, error);
        return o ? o->GetComponent(type) : nullptr;
    }
};
} // namespace

TEST_F(CallsFixture, AnObjectArgumentIsHeldWeakly)
{
    engine::GameObject& other = engine::GameObject::Create("other");
    PathContext context;
    context.objects = {{"target", &object}, {"other", &other}};
    engine::HandlerList<> list;
    std::string error;
    const auto j = nlohmann::json::parse(
        R"([{"target": {"ref": "target", "component": "Target"}, "operation": "Hide", "argument": {"ref": "other"}}])");
    ASSERT_TRUE(engine::FieldCodec<engine::HandlerList<>>::Read(j, list, context, error)) << error;
    list.Invoke();
    EXPECT_FALSE(other.ActiveSelf());
    engine::Destroy(other);
    app.Frame();
    list.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Hide other", "Hide none"}));
}
