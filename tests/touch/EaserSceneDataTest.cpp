/*
 * Builds each tween the way scene data does: created from its type name, filled from JSON through
 * its class table, added to an object and started by an operation name. A table of cases supplies
 * the names, the fields and a check that the start took effect. The test thus guards the strings
 * that data relies on, which a renamed field or operation would break without a compile error.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/easer/EaserAlpha.h"
#include "touch/easer/EaserColor.h"
#include "touch/easer/EaserFloat.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserMoveLocal.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/easer/EaserMoveParabola.h"
#include "touch/easer/EaserMoveSeparate.h"
#include "touch/easer/EaserRotate.h"
#include "touch/easer/EaserScale.h"
#include "touch/easer/EaserScaleOnUpdate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace
{

// The tween fields used here hold plain values only, so any attempt to resolve a reference is
// answered with an error and null.
struct NoReferences : engine::FieldContext
{
    std::string_view File() const override { return "tween.json"; }
    engine::GameObject* ResolveObject(std::string_view, std::string& error) override
    {
        // The comma expression first sets the error text and then returns null.
        return error = "no objects here", nullptr;
    }
    engine::Component* ResolveComponent(std::string_view, const engine::TypeInfo&, std::string& error) override
    {
        return error = "no objects here", nullptr;
    }
};

// Reads every member of `fields` into the component through its class table, as the scene loader does.
void ReadFields(engine::Component& component, const nlohmann::json& fields)
{
    NoReferences context;
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        const engine::TypeInfo* owner = nullptr;
        // The field may belong to a base class, so the lookup also reports its owner, and the
        // value is read through that type's own view of the component.
        const engine::FieldInfo* field = component.Type().FindField(it.key(), &owner);
        // A fatal check leaves only this helper, so the calling test goes on after an unknown
        // field.
        ASSERT_NE(field, nullptr) << component.Type().name << " has no field " << it.key();
        std::string error;
        EXPECT_TRUE(field->read(owner->self(component), *it, context, error))
            << component.Type().name << "." << it.key() << ": " << error;
    }
}

} // namespace

TEST(EaserSceneData, EveryTweenIsBuiltSetAndStartedByName)
{
    struct Case
    {
        const char* type;
        const char* fields;
        const char* start;
        // The cast inside each check relies on the type name in the same case, so both must be
        // changed together.
        std::function<bool(engine::Component&)> started;
    };
    // The cases vary the notation on purpose: eases by name and by number, vectors as arrays and
    // as an object with a member left out, and a colour as a hex string. The EaserMoveOnUpdate
    // case sets a delay and so must start in Delay, while EaserScaleOnUpdate has none and must
    // start in Easing.
    const Case cases[] = {
        {"EaserMove", R"({"_ease": "OutBack", "duration": 2, "tgtPos": [1, 2, 3], "moveOnCreate": false})", "EaseMove",
         [](engine::Component& c) { return static_cast<EaserMove&>(c).isMoving; }},
        {"EaserMoveLocal", R"({"_ease": "Flat", "tgtPos": {"x": 1}})", "EaseMove",
         [](engine::Component& c) { return static_cast<EaserMove&>(c).isMoving; }},
        {"EaserMoveParabola", R"({"_ease": 15, "amp": 2, "calMode": "Squared"})", "EaseMove",
         [](engine::Component& c)
         {
             auto& move = static_cast<EaserMoveParabola&>(c);
             return move.isMoving && move.calMode == EaserMoveParabola::Mode::Squared;
         }},
        {"EaserMoveSeparate", R"({"_easeX": "InSine", "_easeY": "OutBounce", "tgtPos": [1, 1, 0]})", "EaseMove",
         [](engine::Component& c) { return static_cast<EaserMoveSeparate&>(c).isMoving; }},
        {"EaserRotate", R"({"_ease": "KoboshiRotation", "tgtRot": [0, 0, 90], "useQuaternion": true})", "EaseRotate",
         [](engine::Component& c) { return static_cast<EaserRotate&>(c).isRotating; }},
        {"EaserScale", R"({"_ease": "OutBoyon", "delay": 0.5, "tgtScale": [2, 2, 2], "loop": true})", "EaseScale",
         [](engine::Component& c) { return static_cast<EaserScale&>(c).isMoving; }},
        {"EaserFloat", R"({"_ease": "SinLoop", "value": 1, "tgtValue": 3})", "EaseFloat",
         [](engine::Component& c) { return static_cast<EaserFloat&>(c).isChanging; }},
        {"EaserColor", R"({"_ease": "Flat", "tgtColor": "#ff000080"})", "EaseColor",
         [](engine::Component& c) { return static_cast<EaserColor&>(c).isMoving; }},
        {"EaserAlpha", R"({"_ease": "Flat", "tgtAlpha": 50})", "EaseAlpha",
         [](engine::Component& c) { return static_cast<EaserAlpha&>(c).isMoving; }},
        {"EaserMoveOnUpdate", R"({"_ease": "Flat", "_duration": 2, "_delay": 1, "_tgtPos": [0, 1, 0], "_loop": true})",
         "EaseMove",
         [](engine::Component& c)
         { return static_cast<EaserMoveOnUpdate&>(c).CurState() == EaserMoveOnUpdate::EaserMoveState::Delay; }},
        {"EaserScaleOnUpdate", R"({"_ease": "Flat", "_duration": 2, "_tgtScale": [2, 2, 2]})", "EaseScale",
         [](engine::Component& c)
         { return static_cast<EaserScaleOnUpdate&>(c).CurState() == EaserScaleOnUpdate::EaserScaleState::Easing; }},
    };
    engine::Application app(TweenSettings());
    for (const Case& c : cases)
    {
        engine::GameObject& object = engine::GameObject::Create(c.type);
        // The renderer is added before the tween, so a tween that works on one finds it on its
        // object.
        object.AddComponent<engine::SpriteRenderer>();
        std::unique_ptr<engine::Component> created = engine::TypeRegistry::Create(c.type);
        ASSERT_NE(created, nullptr) << c.type;
        // The fields are filled in before the component joins the object, so it never runs there
        // with its defaults.
        ReadFields(*created, nlohmann::json::parse(c.fields));
        // Ownership passes to the object here, and only the returned reference may be used from
        // now on.
        engine::Component& component = object.AddComponent(std::move(created));
        app.Frame();
        // The operation is called by name and without arguments, so the target and duration have
        // to come from the fields.
        EXPECT_TRUE(engine::CallOperation(component, c.start)) << c.type;
        EXPECT_TRUE(c.started(component)) << c.type;
    }
}
