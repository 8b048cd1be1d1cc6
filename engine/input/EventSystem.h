#pragma once

#include "engine/input/PointerEventData.h"
#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <vector>

namespace engine
{

// The pointer-event system of a scene. At the input step of each frame, after raw input is sampled, it ray-casts
// under the mouse (pointer -1) and each finger and sends the nine pointer callbacks, at most one move dispatch per
// pointer per frame. The most recently enabled one is current; a scene without one gets no pointer callbacks.
class EventSystem final : public Behaviour
{
    ENGINE_TYPE(EventSystem, Behaviour)
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD_CM = 0.5f;
    static constexpr int FALLBACK_DRAG_THRESHOLD = 10; // pixels, when the screen's dpi is unknown
    static constexpr float INCH_CM = 2.54f;
    static constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

    // Pixels a pressed pointer must move before a drag begins; negative: 0.5 cm at the screen's dpi.
    int pixelDragThreshold = -1;

    static EventSystem* Current();

    int DragThreshold() const;
    // Whole pixels for a distance on the glass; the fallback when the screen's dpi is 0.
    static int PixelsForCentimetres(float centimetres);

    // Every hit under the point, frontmost first: overlay canvases (higher sorting order first, then the
    // frontmost graphic); then camera-space canvases and 2D colliders (later camera, higher sorting layer, higher
    // order, nearer, frontmost graphic); then 3D colliders by distance.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
    static bool Before(const RaycastResult& a, const RaycastResult& b);

    // The live record of a pointer this frame; null when it is not down (the mouse: not present).
    PointerEventData* PointerData(int pointerId);
    bool IsPointerOverGameObject(int pointerId = -1);

    void Process(); // the frame's dispatch

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState
    {
        std::unique_ptr<PointerEventData> data;
        bool live = false;
        bool seen = false; // this frame
    };

    PointerEventData& Record(int pointerId);
    void ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressedNow, bool releasedNow, bool isTouch);
    void UpdateHover(PointerEventData& data, GameObject* hit);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool isTouch);
    void Move(PointerEventData& data);

    std::map<int, PointerState> _pointers;
};

} // namespace engine
