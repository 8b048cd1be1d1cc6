#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxCommon.h"

#include <string>

// Plays one frame sequence while pressed and another on release.
class VyxSeqObj : public VyxCommon
{
    ENGINE_TYPE(VyxSeqObj, VyxCommon)
public:
    engine::Ref<SequencialObjectController> soc;
    std::string pressSO = "play";
    std::string normalSO = "stop";

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
