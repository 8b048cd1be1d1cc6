#pragma once

#include "touch/vyx/VyxBehaviour.h"

// The turntable's mat: taken off, it leaves the bare platter, whose donut disc turns when no record is set.
class RecordMat : public VyxBehaviour
{
    ENGINE_TYPE(RecordMat, VyxBehaviour)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
