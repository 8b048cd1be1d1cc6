#pragma once

#include "cards/Bus/BusObject.h"
#include "engine/object/Ref.h"

class BusBody;

// An area's backdrop: coming into view it makes its area the bus's.
class BusEnv : public BusObject
{
    ENGINE_TYPE(BusEnv, BusObject)
public:
    static constexpr float AREA_MIN_X = -20.0f;
    static constexpr float AREA_MAX_X = 0.0f;

    engine::Ref<BusBody> body;

protected:
    void Update() override;
};
