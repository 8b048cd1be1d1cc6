#pragma once

#include "touch/vyx/VyxCommon.h"

// A press plays one of the general touch sounds.
class VyxSoundGeneral : public VyxCommon
{
    ENGINE_TYPE(VyxSoundGeneral, VyxCommon)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
