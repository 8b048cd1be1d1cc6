#pragma once

#include "touch/VyxCommon.h"

// A press plays one of the general touch sounds.
class VyxSoundGeneral : public VyxCommon
{
    ENGINE_TYPE(VyxSoundGeneral, VyxCommon)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
