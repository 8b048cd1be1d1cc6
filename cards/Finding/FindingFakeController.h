#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class SequencialObjectController;

namespace engine
{
class PointerEventData;
}

// A decoy hidden in the dark world: a tap shows its found animation and then its plain look.
class FindingFakeController : public engine::Behaviour
{
    ENGINE_TYPE(FindingFakeController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> defObject;  // shown once found
    engine::Ref<engine::GameObject> hideObject; // its hidden look
    engine::Ref<SequencialObjectController> soc;
    bool isFound = false; // a tap counted; further taps wait for the next Init

    void Init();
    void ShowDefaultObject();
    void HideDefaultObject();
    void ShowHideObject();
    void HideHideObject();
    void ShowSequenceObject();
    void HideSequenceObject();
    void StopSequence();

    void OnTouchEnd(engine::PointerEventData* eventData);
};
