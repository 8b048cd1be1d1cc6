/*
 * Sets the hinge's limits once at start, centred on the angle the object was placed at.
 */
#include "cards/Elephant/ElephantNose.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(ElephantNose)

void ElephantNose::Describe(engine::TypeBuilder<ElephantNose>&) {}

void ElephantNose::Start()
{
    auto* hinge = GetComponent<engine::HingeJoint2D>();
    if (!hinge)
    {
        engine::Log::Error("ElephantNose on " + GetGameObject().Name() + ": no HingeJoint2D");
        return;
    }
    float angle = GetTransform().LocalEulerAngles().z;
    // Read angles above 180 as negative: placed at 350, the trunk counts as -10 and its limits
    // become -30 to 10.
    if (angle > 180.0f)
        angle -= 360.0f;
    hinge->SetLimits({angle - SWING_DEGREES, angle + SWING_DEGREES});
}
