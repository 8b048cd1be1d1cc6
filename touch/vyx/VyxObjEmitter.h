#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

// A press throws out a copy of a template object with a push in a set direction.
class VyxObjEmitter : public VyxCommon
{
    ENGINE_TYPE(VyxObjEmitter, VyxCommon)
public:
    engine::Ref<engine::GameObject> emitObj;
    engine::Ref<engine::GameObject> emitPos; // none: copies appear at this object
    float emitDir = 0.0f;                    // radians
    float emitDirRandom = 0.0f;              // radians, the whole spread around emitDir
    float emitPower = 0.0f;
    float emitPowerRandom = 0.0f; // the whole spread around emitPower

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
