/*
 * Lets a sliding finger choose the speed. Each move is turned into a world position and compared
 * with the lever positions, and the one found passes its speed on to RecordMain.
 */
#include "cards/Record/RecordSwitch.h"

#include "cards/Record/RecordSwitchElement.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"

#include <glm/geometric.hpp>

#include <string>

ENGINE_DEFINE_TYPE(RecordSwitch)

void RecordSwitch::Describe(engine::TypeBuilder<RecordSwitch>& type)
{
    type.Field("elements", &RecordSwitch::elements);
}

// Compared in x and y only: the same as in space while the camera stands at z = -10, and robust when it does not.
void RecordSwitch::OnTouchMove(engine::PointerEventData& eventData)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera)
    {
        // The third component is the distance from the camera: for one at z = -10 looking along
        // +z, 10 lands on the plane z = 0.
        const glm::vec3 finger = camera->ScreenToWorldPoint(glm::vec3(eventData.position, FINGER_DEPTH));
        engine::Log::Info("mpos:" + std::to_string(finger.x) + "," + std::to_string(finger.y) + "," +
                          std::to_string(finger.z));
        for (const auto& element : elements)
        {
            RecordSwitchElement* position = element.Get();
            // Empty entries in the list are skipped.
            if (!position)
                continue;
            if (glm::distance(glm::vec2(position->GetTransform().Position()), glm::vec2(finger)) < PICK_DISTANCE)
            {
                position->Select();
                // Where two positions are both in reach, the earlier in the list wins.
                break;
            }
        }
    }
    VyxBehaviour::OnTouchMove(eventData);
}
