/*
 * Turns the engine's pointer callbacks into touch events and sends each through Dispatch, which
 * asks the element's enabled flag and then the pointer id before it calls one handler. Owner, grab
 * flag and enabled state are read from the object's VyxElement, which TouchElement finds and
 * caches, so the touch components of one object share them. Enter and exit meet two further checks
 * ahead of that gate, against the current touches and against grabbed elements. The remaining
 * methods reach components on the same object or write debug text.
 */
#include "touch/vyx/VyxBase.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxExtendMethod.h"
#include "touch/vyx/VyxPointerEvent.h"

#include <glm/gtc/quaternion.hpp>

#include <sstream>
#include <string>

ENGINE_DEFINE_TYPE(VyxBase)

void VyxBase::Describe(engine::TypeBuilder<VyxBase>&) {}

namespace
{

// Default stream format adds no padding zeros: x 1.5 and y 2 give "(1.5, 2)".
std::string Text(glm::vec2 v)
{
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

std::string Text(glm::vec3 v)
{
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

} // namespace

void VyxBase::Dispatch(engine::PointerEventData& eventData, VyxEventType type)
{
    // The enabled test comes first and knows nothing of forced events, so even those are dropped
    // while the element is off or absent. A stopped event is lost, not kept for later.
    if (!IsEnabled() || !IsEnablePointer(eventData, type))
        return;
    switch (type)
    {
    case VyxEventType::TouchBegan:
        OnTouchBegan(eventData);
        break;
    case VyxEventType::TouchEnd:
        OnTouchEnd(eventData);
        break;
    case VyxEventType::Click:
        OnClick(eventData);
        break;
    case VyxEventType::TouchMoveBegan:
        OnTouchMoveBegan(eventData);
        break;
    case VyxEventType::TouchMoveEnd:
        OnTouchMoveEnd(eventData);
        break;
    case VyxEventType::TouchMove:
        OnTouchMove(eventData);
        break;
    case VyxEventType::TouchDrop:
        OnTouchDrop(eventData);
        break;
    case VyxEventType::TouchEnter:
        OnTouchEnter(eventData);
        break;
    case VyxEventType::TouchLeave:
        OnTouchLeave(eventData);
        break;
    }
}

void VyxBase::OnPointerEnter(engine::PointerEventData& eventData)
{
    // A finger that holds a grabbed element raises no enter on objects it crosses, the grabbed one
    // included, since the search covers all elements found. Both tests run before Dispatch, so the
    // force flag does not skip them.
    if (IsTouchExist(eventData) && !IsGrabOther(eventData))
        Dispatch(eventData, VyxEventType::TouchEnter);
}

void VyxBase::OnPointerExit(engine::PointerEventData& eventData)
{
    if (IsTouchExist(eventData) && !IsGrabOther(eventData))
        Dispatch(eventData, VyxEventType::TouchLeave);
}

void VyxBase::OnPointerDown(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchBegan);
}

void VyxBase::OnPointerUp(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchEnd);
}

void VyxBase::OnPointerClick(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::Click);
}

void VyxBase::OnBeginDrag(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchMoveBegan);
}

void VyxBase::OnEndDrag(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchMoveEnd);
}

void VyxBase::OnDrag(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchMove);
}

void VyxBase::OnDrop(engine::PointerEventData& eventData)
{
    Dispatch(eventData, VyxEventType::TouchDrop);
}

std::shared_ptr<VyxBase::PointerInfo> VyxBase::Pointer() const
{
    const VyxElement* element = TouchElement();
    // Null means either no element or an element without an owner; IsEnablePointer treats the two
    // alike.
    return element ? element->Pointer() : nullptr;
}

// This class stores no owner, so the argument is dropped; a class that holds one must override
// this together with Pointer.
void VyxBase::SetPointer(std::shared_ptr<PointerInfo>) {}

bool VyxBase::IsGrabbed() const
{
    const VyxElement* element = TouchElement();
    return element && element->IsGrabbed();
}

void VyxBase::SetIsGrabbed(bool) {}

engine::Rigidbody2D* VyxBase::GetRigidbody2D() const
{
    return GetComponent<engine::Rigidbody2D>();
}

engine::Collider2D* VyxBase::GetCollider2D() const
{
    return GetComponent<engine::Collider2D>();
}

engine::SpriteRenderer* VyxBase::GetSpriteRenderer() const
{
    // The lookup asks for the Renderer base, and the cast turns a renderer of another kind, or
    // none, into null.
    return dynamic_cast<engine::SpriteRenderer*>(GetComponent<engine::Renderer>());
}

std::shared_ptr<engine::Sprite> VyxBase::GetSprite() const
{
    const engine::SpriteRenderer* renderer = GetSpriteRenderer();
    return renderer ? renderer->sprite : nullptr;
}

void VyxBase::SetSprite(std::shared_ptr<engine::Sprite> sprite)
{
    // Without a sprite renderer the call has no effect.
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer())
        renderer->sprite = std::move(sprite);
}

VyxElement* VyxBase::TouchElement() const
{
    // The search is repeated for as long as the ref is empty, so an element added after the first
    // call is still found.
    if (!_touchElement)
        _touchElement = GetComponent<VyxElement>();
    return _touchElement.Get();
}

bool VyxBase::IsEnabled() const
{
    const VyxElement* element = TouchElement();
    return element && element->Enabled();
}

void VyxBase::SetIsEnabled(bool enabled)
{
    if (VyxElement* element = TouchElement())
        element->SetEnabled(enabled);
}

bool VyxBase::IsEnablePointer(const engine::PointerEventData& eventData, VyxEventType type) const
{
    // A forced event passes whatever its pointer id and whoever owns the object. A plain
    // PointerEventData fails the cast and goes on to the owner test.
    if (const auto* forced = dynamic_cast<const VyxPointerEvent*>(&eventData); forced && forced->forceEventCall)
        return true;
    const std::shared_ptr<PointerInfo> owner = Pointer();
    // An unowned object can only be pressed, entered or left; a drag, click or release needs an
    // owner. Once finger 2 owns it, a press by finger 3 fails the id comparison below, so a second
    // finger cannot interfere.
    if (!owner)
        return type == VyxEventType::TouchBegan || type == VyxEventType::TouchEnter || type == VyxEventType::TouchLeave;
    return owner->Id == eventData.pointerId;
}

bool VyxBase::IsTouchExist(const engine::PointerEventData& eventData)
{
    // A touch in its Began or Ended phase does not count, nor does a pointer id that matches no
    // touch.
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.fingerId == eventData.pointerId &&
            (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary ||
             touch.phase == engine::TouchPhase::Canceled))
            return true;
    return false;
}

bool VyxBase::IsGrabOther(const engine::PointerEventData& eventData)
{
    for (const VyxElement* element : engine::FindObjectsOfType<VyxElement>())
    {
        const std::shared_ptr<PointerInfo> owner = element->Pointer();
        // Owning an element is not enough: it must also be grabbed, so a finger that has pressed
        // an object without grabbing it still raises enter and leave. The scan runs anew on each
        // call, at a cost that grows with the number of elements.
        if (element->IsGrabbed() && owner && owner->Id == eventData.pointerId)
            return true;
    }
    return false;
}

void VyxBase::Debug_PrintEventData(const engine::PointerEventData& eventData) const
{
    std::string text;
    text += "position:" + Text(eventData.position) + "\n";
    text += "worldPosition" + Text(VyxExtendMethod::GetWorldPosition(&eventData)) + "\n";
    text += "worldNormal" + Text(VyxExtendMethod::GetWorldNormal(&eventData)) + "\n";
    text += "pressPosition:" + Text(eventData.pressPosition) + "\n";
    text += "delta:" + Text(eventData.delta) + "\n";
    text += "scrollDelta:" + Text(eventData.scrollDelta) + "\n";
    text += "clickCount:" + std::to_string(eventData.clickCount) + "\n";
    text += "clickTime:" + std::to_string(eventData.clickTime) + "\n";
    text += "pointerId:" + std::to_string(eventData.pointerId);
    engine::Log::Info(text);
}

void VyxBase::Debug_PrintIfElement(std::string_view message) const
{
    // Compares type descriptors by address, so this holds for VyxElement exactly and not for a
    // class derived from it.
    if (&Type() == &VyxElement::StaticType())
        engine::Log::Info(message);
}
