#include "cards/Darumaotoshi/DarumaotoshiBody.h"

#include "cards/Darumaotoshi/DarumaotoshiMain.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/vec2.hpp>

#include <string>

ENGINE_DEFINE_TYPE(DarumaotoshiBody)

void DarumaotoshiBody::Describe(engine::TypeBuilder<DarumaotoshiBody>& type)
{
    type.Field("main", &DarumaotoshiBody::main);
}

DarumaotoshiMain* DarumaotoshiBody::Main()
{
    if (!main)
        main = engine::FindObjectOfType<DarumaotoshiMain>();
    return main.Get();
}

// A finger that went down on nothing has no press camera, so its movement is read through the camera that saw it
// enter; otherwise a swipe begun beside the stack would push nothing.
void DarumaotoshiBody::OnTouchEnter(engine::PointerEventData& eventData)
{
    engine::PointerEventData seen = eventData;
    if (!seen.pressEventCamera)
        seen.pressEventCamera = eventData.enterEventCamera;
    const glm::vec2 force(VyxExtendMethod::GetWorldDelta(&seen).x * SWIPE_FORCE, 0.0f);
    engine::Log::Info("DarumaotoshiBody force: (" + std::to_string(force.x) + ", " + std::to_string(force.y) + ")");
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->AddForce(force);
    if (DarumaotoshiMain* controller = Main())
        controller->KnockSE();
}
