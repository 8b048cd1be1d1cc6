/*
 * Finds which components of an object take a pointer callback and calls them. Receives sets the
 * conditions: active, enabled, not being destroyed, and implementing the matching handler
 * interface. CanHandle applies them to test one object, GetEventHandler repeats that up the
 * parents, and Execute applies them twice, when it gathers the receivers and just before each
 * call.
 */
#include "engine/input/ExecuteEvents.h"

#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeInfo.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{

// The handler interfaces are separate bases of a component class, so dynamic_cast finds them at
// run time from the Component reference. The comma expression calls the handler first and then
// yields true.
bool Call(Component& c, PointerEventData& e, PointerEventKind kind)
{
    switch (kind)
    {
    case PointerEventKind::Enter:
        if (auto* h = dynamic_cast<IPointerEnterHandler*>(&c))
            return h->OnPointerEnter(e), true;
        break;
    case PointerEventKind::Exit:
        if (auto* h = dynamic_cast<IPointerExitHandler*>(&c))
            return h->OnPointerExit(e), true;
        break;
    case PointerEventKind::Down:
        if (auto* h = dynamic_cast<IPointerDownHandler*>(&c))
            return h->OnPointerDown(e), true;
        break;
    case PointerEventKind::Up:
        if (auto* h = dynamic_cast<IPointerUpHandler*>(&c))
            return h->OnPointerUp(e), true;
        break;
    case PointerEventKind::Click:
        if (auto* h = dynamic_cast<IPointerClickHandler*>(&c))
            return h->OnPointerClick(e), true;
        break;
    case PointerEventKind::BeginDrag:
        if (auto* h = dynamic_cast<IBeginDragHandler*>(&c))
            return h->OnBeginDrag(e), true;
        break;
    case PointerEventKind::Drag:
        if (auto* h = dynamic_cast<IDragHandler*>(&c))
            return h->OnDrag(e), true;
        break;
    case PointerEventKind::EndDrag:
        if (auto* h = dynamic_cast<IEndDragHandler*>(&c))
            return h->OnEndDrag(e), true;
        break;
    case PointerEventKind::Drop:
        if (auto* h = dynamic_cast<IDropHandler*>(&c))
            return h->OnDrop(e), true;
        break;
    }
    return false;
}

bool Receives(const Component& c, PointerEventKind kind)
{
    return c.IsActiveAndEnabled() && !c.IsDestroying() && ExecuteEvents::Handles(c, kind);
}

} // namespace

// Has to keep the same kinds and interfaces as Call: a kind added only there would never be
// gathered, and one added only here would find a receiver whose handler is not called.
bool ExecuteEvents::Handles(const Component& c, PointerEventKind kind)
{
    switch (kind)
    {
    case PointerEventKind::Enter:
        return dynamic_cast<const IPointerEnterHandler*>(&c) != nullptr;
    case PointerEventKind::Exit:
        return dynamic_cast<const IPointerExitHandler*>(&c) != nullptr;
    case PointerEventKind::Down:
        return dynamic_cast<const IPointerDownHandler*>(&c) != nullptr;
    case PointerEventKind::Up:
        return dynamic_cast<const IPointerUpHandler*>(&c) != nullptr;
    case PointerEventKind::Click:
        return dynamic_cast<const IPointerClickHandler*>(&c) != nullptr;
    case PointerEventKind::BeginDrag:
        return dynamic_cast<const IBeginDragHandler*>(&c) != nullptr;
    case PointerEventKind::Drag:
        return dynamic_cast<const IDragHandler*>(&c) != nullptr;
    case PointerEventKind::EndDrag:
        return dynamic_cast<const IEndDragHandler*>(&c) != nullptr;
    case PointerEventKind::Drop:
        return dynamic_cast<const IDropHandler*>(&c) != nullptr;
    }
    return false;
}

// An inactive object fails at once, whatever its components say, so a search moves on to its
// parent.
bool ExecuteEvents::CanHandle(const GameObject& object, PointerEventKind kind)
{
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return false;
    const auto components = object.Components();
    return std::any_of(components.begin(), components.end(), [kind](const auto& c) { return Receives(*c, kind); });
}

bool ExecuteEvents::Execute(GameObject* object, PointerEventData& eventData, PointerEventKind kind)
{
    if (!object || !object->ActiveInHierarchy())
        return false;
    // Handlers may add, disable or destroy components, so the list is taken first and each is checked again.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->Components())
        if (Receives(*c, kind))
            receivers.emplace_back(c.get());
    // Stable, so equal orders keep the component order: A with 0, B with -5 and C with 0 run as B,
    // A, C.
    std::stable_sort(receivers.begin(), receivers.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b)
                     { return a->Type().dispatchOrder < b->Type().dispatchOrder; });
    bool any = false;
    // Call stands on the left of the || so that it runs for every remaining receiver; the other
    // way round, the first success would skip the rest. The activity test stops delivery once a
    // handler deactivates the object.
    for (const Ref<Component>& ref : receivers)
        if (Component* c = ref.Get(); c && Receives(*c, kind) && c->GetGameObject().ActiveInHierarchy())
            any = Call(*c, eventData, kind) || any;
    return any;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* object, PointerEventKind kind)
{
    for (GameObject* o = object; o; o = o->Parent())
        if (CanHandle(*o, kind))
            return o;
    return nullptr;
}

// One object at most receives the callback; it does not go on to ancestors further up. The
// returned object is the one found, whether or not a handler then ran.
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* object, PointerEventData& eventData, PointerEventKind kind)
{
    GameObject* receiver = GetEventHandler(object, kind);
    if (receiver)
        Execute(receiver, eventData, kind);
    return receiver;
}

} // namespace engine
