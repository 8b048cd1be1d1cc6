#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxRotationSnap.h"

class RappaMain;

// The trumpet: while held, each new tilt zone it turns into sounds that zone's note once.
class RappaBody : public VyxBehaviour
{
    ENGINE_TYPE(RappaBody, VyxBehaviour)
public:
    engine::Ref<RappaMain> main;
    engine::Ref<VyxRotationSnap> tsrs;
    int prevSoundID = -1;

    // The note of a tilt in degrees: five zones split at -18, -8, 8 and 18.
    static int NoteOfTilt(float degrees);

    void SetRotate(int soundID);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
};
