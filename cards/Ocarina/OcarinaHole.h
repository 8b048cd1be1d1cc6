#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class OcarinaBody;

// One finger hole: covered while a finger holds it; each press and release is a hole event of the ocarina.
class OcarinaHole : public VyxBehaviour
{
    ENGINE_TYPE(OcarinaHole, VyxBehaviour)
public:
    bool isPush = false;
    int holeIndex = 0; // numbered by the ocarina on its first frame

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    OcarinaBody* Body();

    engine::Ref<OcarinaBody> _body;
};
