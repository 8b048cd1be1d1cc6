#pragma once

#include "engine/input/RaycastResult.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

namespace engine
{

class Camera;
class EventSystem;
class GameObject;

// The record of one pointer (the mouse is -1, fingers their small ids). The event system keeps one per pointer
// for the whole touch and updates it in place each frame, so a handler may keep its address for as long as the
// event system lives; the record is reused by the next touch of the same id. A record made by hand (pointer -1)
// serves synthetic calls.
class PointerEventData
{
public:
    PointerEventData() = default;
    explicit PointerEventData(EventSystem* system) : eventSystem(system) {}
    virtual ~PointerEventData() = default;
    PointerEventData(const PointerEventData&) = default;
    PointerEventData& operator=(const PointerEventData&) = default;

    EventSystem* eventSystem = nullptr;
    int pointerId = -1;
    glm::vec2 position{0.0f};      // screen pixels from the bottom-left
    glm::vec2 delta{0.0f};         // since the previous dispatch of this pointer (one a frame)
    glm::vec2 pressPosition{0.0f}; // where the press went down
    glm::vec2 scrollDelta{0.0f};
    int clickCount = 0;
    float clickTime = 0.0f; // unscaled seconds of the last press

    RaycastResult pointerCurrentRaycast; // the frontmost hit this frame
    RaycastResult pointerPressRaycast;   // the frontmost hit when the press went down

    Ref<GameObject> pointerEnter;    // the object that got enter and will get exit
    Ref<GameObject> pointerPress;    // the receiver of down; kept through the release's callbacks
    Ref<GameObject> rawPointerPress; // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;     // the receiver of the drag callbacks
    Ref<Camera> pressEventCamera;    // the camera of the press's ray caster; none for overlay canvases
    Ref<Camera> enterEventCamera;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false; // between the press and the end of its release

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

} // namespace engine
