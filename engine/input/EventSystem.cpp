/*
 * Turns this frame's touches and mouse state into pointer callbacks on game objects. Process
 * brings each pointer's record up to date and hands it to ProcessPointer, which ray-casts, settles
 * hover, then runs Press or Move and at last Release. The record in _pointers carries the press,
 * drag and hover targets from frame to frame, so these steps depend on what earlier frames left
 * there. Records are kept after a touch ends and are marked as not live. Enabled systems form a
 * list whose last entry is current.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/BaseRaycaster.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatch.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

std::vector<EventSystem*>& Systems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

// Having either callback is enough, so an object that handles only Exit still becomes the hover
// target and gets its Exit later.
GameObject* HoverReceiver(GameObject* hit)
{
    for (GameObject* o = hit; o; o = o->Parent())
        if (ExecuteEvents::CanHandle(*o, PointerEventKind::Enter) ||
            ExecuteEvents::CanHandle(*o, PointerEventKind::Exit))
            return o;
    return nullptr;
}

} // namespace

ENGINE_DEFINE_TYPE(EventSystem)

void EventSystem::Describe(TypeBuilder<EventSystem>& type)
{
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::Current()
{
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable()
{
    Systems().push_back(this);
    PointerDispatch::EnsureInstalled();
}

void EventSystem::OnDisable()
{
    std::erase(Systems(), this);
}

int EventSystem::PixelsForCentimetres(float centimetres)
{
    const float dpi = Screen::Dpi();
    if (dpi <= 0.0f)
        return FALLBACK_DRAG_THRESHOLD;
    // The cast drops the fraction: 0.5 cm at 96 dpi is 18.9 and gives 18 pixels.
    return static_cast<int>(centimetres * dpi / INCH_CM);
}

// Zero is a real setting, with which the first movement starts a drag; only negative values ask
// for the computed distance.
int EventSystem::DragThreshold() const
{
    return pixelDragThreshold >= 0 ? pixelDragThreshold : PixelsForCentimetres(DEFAULT_DRAG_THRESHOLD_CM);
}

// Strict ordering for the sort: the first differing key decides, and two hits equal in all the
// compared keys are unordered, so the stable sort leaves them in the order the casters reported
// them.
bool EventSystem::Before(const RaycastResult& a, const RaycastResult& b)
{
    if (a.pass != b.pass)
        return a.pass < b.pass;
    if (a.pass == RaycastPass::Overlay)
    {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    }
    if (a.cameraDepth != b.cameraDepth)
        return a.cameraDepth > b.cameraDepth;
    if (a.pass == RaycastPass::Sorted)
    {
        if (a.sortingLayer != b.sortingLayer)
            return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
    }
    // A pass other than Overlay and Sorted comes here straight from camera depth, so its layer and
    // order play no part.
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return a.depth > b.depth;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) const
{
    std::vector<RaycastResult> results;
    // A cast may enable or disable casters (a canvas laying itself out), so it walks a copy.
    const std::vector<BaseRaycaster*> casters = BaseRaycaster::All();
    // The pointer is looked up in the current list before it is used, because an earlier cast may
    // have disabled that caster. One enabled meanwhile waits for the next call.
    for (BaseRaycaster* caster : casters)
        if (std::find(BaseRaycaster::All().begin(), BaseRaycaster::All().end(), caster) != BaseRaycaster::All().end() &&
            caster->IsActiveAndEnabled() && !caster->IsDestroying())
            caster->Raycast(screenPosition, results);
    std::stable_sort(results.begin(), results.end(), &EventSystem::Before);
    return results;
}

PointerEventData& EventSystem::Record(int pointerId)
{
    PointerState& state = _pointers[pointerId];
    if (!state.data)
    {
        state.data = std::make_unique<PointerEventData>(this);
        state.data->pointerId = pointerId;
    }
    return *state.data;
}

PointerEventData* EventSystem::PointerData(int pointerId)
{
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.live ? it->second.data.get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId)
{
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerCurrentRaycast.IsValid();
}

void EventSystem::Process()
{
    for (auto& [id, state] : _pointers)
        state.seen = false;
    for (const Touch& touch : Input::Touches())
    {
        const bool pressedNow = touch.phase == TouchPhase::Began;
        // A cancelled touch is released too, so the pressed object still gets its Up and a running
        // drag its EndDrag.
        const bool releasedNow = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerEventData& data = Record(touch.fingerId);
        PointerState& state = _pointers[touch.fingerId];
        if (!state.live)
        {
            // A new touch reuses the record of its id, so an address kept from an earlier touch stays valid.
            const int clicks = data.clickCount;
            const float clickTime = data.clickTime;
            data = PointerEventData(this);
            data.pointerId = touch.fingerId;
            data.clickCount = clicks;
            data.clickTime = clickTime;
            // Starting from the current position makes the first delta zero instead of a jump from
            // wherever the fresh record stood.
            data.position = touch.position;
            state.live = true;
        }
        state.seen = true;
        // A touch the platform took away (a system gesture, a call) ends its press without a click.
        if (touch.phase == TouchPhase::Canceled)
            data.eligibleForClick = false;
        ProcessPointer(data, touch.position, pressedNow, releasedNow, true);
        if (releasedNow)
            state.live = false;
    }
    for (auto& [id, state] : _pointers)
        if (id != Input::MOUSE_POINTER_ID && state.live && !state.seen)
            state.live = false; // the raw layer dropped it unseen (input reset)

    const MouseState& mouse = Input::RealMouse();
    if (!mouse.present)
        return;
    PointerEventData& data = Record(Input::MOUSE_POINTER_ID);
    PointerState& state = _pointers[Input::MOUSE_POINTER_ID];
    if (!state.live)
    {
        data.position = mouse.position;
        state.live = true;
    }
    data.scrollDelta = mouse.scrollDelta;
    // Only button 0 drives press and release; the other buttons send no callbacks from here.
    ProcessPointer(data, mouse.position, mouse.pressed[0], mouse.released[0], false);
}

void EventSystem::ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressedNow, bool releasedNow,
                                 bool isTouch)
{
    data.delta = position - data.position;
    data.position = position;
    const std::vector<RaycastResult> hits = RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(data, hit);
    if (pressedNow)
        Press(data);
    else
        Move(data);
    // Move has run first, so a release that also moved can deliver its last Drag before Up. A
    // release without a recorded press sends nothing.
    if (releasedNow && data.pressed)
        Release(data, isTouch);
}

// Sends Exit to the old target before Enter to the new one, and nothing while the target stays the
// same. pointerEnter still names the old object during Exit and the new one during Enter.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit)
{
    GameObject* target = HoverReceiver(hit);
    if (target == data.pointerEnter.Get())
        return;
    if (GameObject* old = data.pointerEnter.Get())
        ExecuteEvents::Execute(old, data, PointerEventKind::Exit);
    data.pointerEnter.Reset(target);
    if (!target)
        return;
    const BaseRaycaster* module = data.pointerCurrentRaycast.module.Get();
    data.enterEventCamera.Reset(module ? module->EventCamera() : nullptr);
    ExecuteEvents::Execute(target, data, PointerEventKind::Enter);
}

void EventSystem::Press(PointerEventData& data)
{
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* receiver = ExecuteEvents::GetEventHandler(hit, PointerEventKind::Down);
    // An object that handles Click but not Down is still recorded as pressed, or Release could not
    // match it for the click.
    if (!receiver)
        receiver = ExecuteEvents::GetEventHandler(hit, PointerEventKind::Click);

    const float now = static_cast<float>(Time::unscaledTime());
    const bool repeated = data.clickCount > 0 && receiver && receiver == data.pointerPress.Get() &&
                          now - data.clickTime < DOUBLE_CLICK_SECONDS;
    data.clickCount = repeated ? data.clickCount + 1 : 1;
    data.clickTime = now;

    data.pressed = true;
    data.delta = glm::vec2(0.0f);
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const BaseRaycaster* module = data.pointerPressRaycast.module.Get();
    data.pressEventCamera.Reset(module ? module->EventCamera() : nullptr);
    data.rawPointerPress.Reset(hit);
    data.pointerPress.Reset(receiver);
    // Looked up separately from the press receiver, so a button inside a draggable parent has two
    // different targets.
    data.pointerDrag.Reset(ExecuteEvents::GetEventHandler(hit, PointerEventKind::Drag));
    data.eligibleForClick = true;
    data.dragging = false;
    ExecuteEvents::Execute(receiver, data, PointerEventKind::Down);
}

void EventSystem::Move(PointerEventData& data)
{
    if (!data.pressed)
        return;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving())
        return;
    if (!data.dragging)
    {
        // Measured from the press point, not per frame: with a threshold of 18 pixels, six steps
        // of 3 pixels in one direction start the drag. Once dragging, this test is no longer made.
        const float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < static_cast<float>(DragThreshold()))
            return;
        // A drag taken over by another receiver (a view around an icon) ends the press and its click.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag)
        {
            ExecuteEvents::Execute(press, data, PointerEventKind::Up);
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        ExecuteEvents::Execute(drag, data, PointerEventKind::BeginDrag);
        data.dragging = true;
    }
    // Read again because the BeginDrag handler may have changed the target. The first Drag follows
    // BeginDrag in the same frame.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute(target, data, PointerEventKind::Drag);
}

// Sends Up, then Click or Drop, then EndDrag, and for a finger the hover Exit. When press and drag
// share one object the click stays eligible through the drag, so that object can get both Click
// and EndDrag, but then no Drop is sent.
void EventSystem::Release(PointerEventData& data, bool isTouch)
{
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute(press, data, PointerEventKind::Up);
    const GameObject* clickReceiver = ExecuteEvents::GetEventHandler(hit, PointerEventKind::Click);
    const bool dragged = data.dragging && data.pointerDrag.IsAlive();
    if (press && data.eligibleForClick && press == clickReceiver && data.pointerPress.IsAlive())
        ExecuteEvents::Execute(press, data, PointerEventKind::Click);
    else if (dragged)
        ExecuteEvents::ExecuteHierarchy(hit, data, PointerEventKind::Drop);
    if (dragged)
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, PointerEventKind::EndDrag);
    data.eligibleForClick = false;
    // A lifted finger hovers over nothing, while the mouse stays where it is and keeps its hover.
    if (isTouch)
        UpdateHover(data, nullptr);
    // The pressed object stays readable through up, click, drop, end-drag and exit of its release.
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    data.pressed = false;
}

} // namespace engine
