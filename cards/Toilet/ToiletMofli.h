#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

class VyxPositionSnap;

// The mascot on the toilet: every touch drops a dropping, which falls into the bowl while the mascot sits and is
// shot out once it has been pulled off its seat.
class ToiletMofli : public VyxBehaviour
{
    ENGINE_TYPE(ToiletMofli, VyxBehaviour)
public:
    std::shared_ptr<engine::GameObject> emitObj; // the dropping
    engine::Ref<engine::Transform> emitPos;      // none: the droppings appear at the mascot
    float emitDir = 0.0f;                        // degrees
    float emitDirRandom = 0.0f;                  // degrees, the whole spread around emitDir
    float emitPower = 0.0f;
    float emitPowerRandom = 0.0f; // the whole spread around emitPower

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Ref<VyxPositionSnap> _positionSnap;
};
