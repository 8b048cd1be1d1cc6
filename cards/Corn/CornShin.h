#pragma once

#include "engine/object/Ref.h"
#include "touch/easer/EaserMoveLocal.h"
#include "touch/vyx/VyxBehaviour.h"

class CornMain;

// The cob: a press pops every kernel one after another and nudges it aside while held.
class CornShin : public VyxBehaviour
{
    ENGINE_TYPE(CornShin, VyxBehaviour)
public:
    engine::Ref<CornMain> main;
    engine::Ref<EaserMoveLocal> eml;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
