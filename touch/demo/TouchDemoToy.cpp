/*
 * Handles one touch from begin to end: the begin stores the rest colour and the grab offset, moves
 * use the offset, and the end puts the colour back. The _tinted flag keeps a second begin from
 * saving the press colour as the rest colour.
 */
#include "touch/demo/TouchDemoToy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxExtendMethod.h"

ENGINE_DEFINE_TYPE(TouchDemoToy)

void TouchDemoToy::Describe(engine::TypeBuilder<TouchDemoToy>& type)
{
    type.Field("pressColor", &TouchDemoToy::pressColor);
}

void TouchDemoToy::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer(); renderer && !_tinted)
    {
        _restColor = renderer->color;
        renderer->color = pressColor;
        _tinted = true;
    }
    glm::vec3 finger = VyxExtendMethod::GetWorldPosition(&eventData);
    // Keeps the toy from jumping to the finger: a toy at x 3 grabbed at x 2.5 stores 0.5, and a
    // finger at x 4 then puts it at 4.5.
    _grabOffset = GetTransform().Position() - finger;
    _grabOffset.z = 0.0f;
}

void TouchDemoToy::OnTouchMove(engine::PointerEventData& eventData)
{
    glm::vec3 finger = VyxExtendMethod::GetWorldPosition(&eventData);
    finger.z = GetTransform().Position().z;
    GetTransform().SetPosition(finger + _grabOffset);
}

void TouchDemoToy::OnTouchEnd(engine::PointerEventData&)
{
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer(); renderer && _tinted)
        renderer->color = _restColor;
    _tinted = false;
    if (auto* poses = GetComponent<ActiveObjectSelector>())
        poses->SelectNextObject();
}
