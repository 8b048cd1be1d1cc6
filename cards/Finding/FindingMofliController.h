#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class SequencialObjectController;

namespace engine
{
class PointerEventData;
}

// The hiding Mofli's poses: found, hiding, the two of a run to either side and the explaining one. A tap on it tells
// the card it was found.
class FindingMofliController : public engine::Behaviour
{
    ENGINE_TYPE(FindingMofliController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> found;
    std::vector<engine::Ref<engine::GameObject>> hide;
    std::vector<engine::Ref<engine::GameObject>> runL; // 0 the start pose, 1 the running pose
    std::vector<engine::Ref<engine::GameObject>> runR;
    engine::Ref<SequencialObjectController> setsumeiMofli;

    void ShowFound();
    void HideFound();
    void ShowHideObj(int index);
    void HideHideObj();
    void ShowRunL(int index);
    void HideRunL(int index);
    void ShowRunR(int index);
    void HideRunR(int index);
    void HideRun();
    void ShowSetsumei();
    void HideSetsumei();
    void SetPosition(glm::vec3 pos);

    void OnTouchEnded(engine::PointerEventData* eventData);

protected:
    void Awake() override;
};
