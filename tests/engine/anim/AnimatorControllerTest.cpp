/*
 * Tests how AnimatorController turns JSON text into layers, states and clips, and how it refuses
 * bad data. Most tests pass text straight to Parse, while the later ones go through LoadAsset and
 * through the type information of Animator, the way scene data reaches the controller field. In
 * each of these ways a failure gives a null pointer or false together with a message that names
 * the culprit.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace engine
{
namespace
{

TEST(AnimatorController, BadDataIsRefusedWithTheFileAndTheProblem)
{
    // Text to parse, and a piece of the message that must come back for it.
    struct Case
    {
        const char* json;
        const char* problem;
    };
    // The cases with a bad parameter also have no layers, which is an error in itself. They
    // therefore show that parameters are checked before layers, and reordering those checks would
    // change the messages.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": []})", "needs a layer"},
        {R"({"layers": [{"name": "L", "states": []}]})", "has no states"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "a name of its own (A)"},
        {R"({"layers": [{"entry": "B", "states": [{"name": "A"}]}]})", "unknown entry state B"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "unknown state B"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "neither conditions nor an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]}]}]})",
         "unknown parameter x"},
        {R"({"parameters": [{"name": "f", "type": "float"}],
             "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "if"}]}]}]}]})",
         "mode if does not fit"},
        {R"({"parameters": [{"name": "f", "type": "colour"}], "layers": []})", "type (float, int, bool, trigger)"},
        {R"({"parameters": [{"name": "f", "type": "int"}, {"name": "f", "type": "int"}], "layers": []})",
         "declared twice"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": ["NoSuchBehaviour"]}]}]})",
         "unknown state behaviour \"NoSuchBehaviour\""},
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})", "speed must be a number"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "wobble", "keys": [[0, 1]]}]}}]}]})",
         "unknown property wobble"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "position.x", "keys": [[1, 0], [0, 1]]}]}}]}]})",
         "keys must be in time order"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "sprite", "keys": [[0, 1]]}]}}]}]})",
         "sprite takes steps"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"events": [{"time": 0}]}}]}]})", "needs a function"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"curves": [{"property": "position.x", "steps": [[0, "left"]]}]}}]}]})",
         "position.x: a step's value must be a number"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Animations/NoSuchClip"}]}]})", "NoSuchClip"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "../../outside"}]}]})", "leaves the asset roots"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.json, "Bad.json", error), nullptr) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this asks for
        // the file name as a prefix.
        EXPECT_EQ(error.rfind("Bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(AnimatorController, ClipsReadLinearKeysColoursAndTheirLength)
{
    std::string error;
    const auto controller = AnimatorController::Parse(R"({"layers": [{"states": [{"name": "A", "clip": {
        "loop": true,
        "curves": [{"property": "color", "keys": [[0, "#ff000080"], [2, [0, 0, 1, 1]]]},
                   {"property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 3}]}],
        "events": [{"time": 2.5, "function": "Done"}]}}]}]})",
                                                      "Clip.json", error);
    ASSERT_NE(controller, nullptr) << error;
    const AnimatorState& state = controller->layers[0].states[0];
    ASSERT_NE(state.clip, nullptr);
    EXPECT_TRUE(state.loop); // from the clip
    // The last key is at 2 seconds and the event at 2.5. With no length given, the later of the
    // two decides, so the event is still reached.
    EXPECT_FLOAT_EQ(state.clip->length, 2.5f);
    // A colour becomes four bindings, one for each channel in the order r, g, b, a, and position.y
    // follows as the fifth.
    ASSERT_EQ(state.clip->bindings.size(), 5u);
    EXPECT_NEAR(state.clip->bindings[0].curve.Evaluate(1.0f), 0.5f, 1e-5f); // red halfway down
    // Alpha starts at hex 80, which is 128 of 255 or about 0.502, and ends at 1, so halfway it is
    // about 0.751.
    EXPECT_NEAR(state.clip->bindings[3].curve.Evaluate(1.0f), (128.0f / 255.0f + 1.0f) / 2.0f, 1e-3f);
    // A straight line from 0 to 3 gives 0.75 at a quarter of the way, where a smoothstep ease
    // would give about 0.47.
    EXPECT_NEAR(state.clip->bindings[4].curve.Evaluate(0.25f), 0.75f, 1e-5f); // straight, not eased
    EXPECT_EQ(state.clip->bindings[4].Describe(), "position.y");
    // The curve named no component, and its colour went to the SpriteRenderer.
    EXPECT_EQ(state.clip->bindings[3].Describe(), "SpriteRenderer.color.a");
}

TEST(AnimatorController, TheMascotControllerLoadsByResourcePath)
{
    std::string error;
    const auto controller = LoadAsset<AnimatorController>("Animators/Mofli", error);
    ASSERT_NE(controller, nullptr) << error;
    EXPECT_EQ(error, "") << "the miss before the .json name is read is no error";
    EXPECT_EQ(controller->name, "Mofli");
    EXPECT_GE(controller->FindParameter("In"), 0);
    EXPECT_GE(controller->FindParameter("Out"), 0);
    // The entry state is kept as an index into the layer's states, not as a name.
    EXPECT_EQ(controller->layers[0].states[static_cast<std::size_t>(controller->layers[0].entry)].name, "Idle");

    EXPECT_EQ(LoadAsset<AnimatorController>("Animators/NoSuchController", error), nullptr);
    EXPECT_NE(error.find("NoSuchController"), std::string::npos) << error;
}

// A context for reading a field outside any scene: it finds no objects or components. A resource
// path needs neither, so the controller field must be readable with it.
class NoScene final : public FieldContext
{
public:
    std::string_view File() const override { return "Scene.json"; }
    GameObject* ResolveObject(std::string_view, std::string&) override { return nullptr; }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string&) override { return nullptr; }
};

TEST(AnimatorController, AnAnimatorsControllerFieldReadsAResourcePath)
{
    Application app;
    Animator& animator = GameObject::Create("Mofli").AddComponent<Animator>();
    const TypeInfo* owner = nullptr;
    // FindField also reports the type that owns the field. The pointer given to read has to come
    // from that type's self, as the field may belong to a base class.
    const FieldInfo* field = Animator::StaticType().FindField("controller", &owner);
    ASSERT_NE(field, nullptr);
    NoScene scene;
    std::string error;
    ASSERT_TRUE(field->read(owner->self(animator), "Animators/Mofli", scene, error)) << error;
    ASSERT_NE(animator.controller, nullptr);
    EXPECT_EQ(animator.controller->name, "Mofli");
    // A missing asset makes the read return false and name the path. What the field holds
    // afterwards is not checked here.
    EXPECT_FALSE(field->read(owner->self(animator), "Animators/Missing", scene, error));
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;
}

} // namespace
} // namespace engine
