#pragma once

#include "cards/Ocarina/IOnOcarinaSoundOrStop.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

class OcarinaMain;

// The Mofli: a tap turns the ocarina over or back; it opens its mouth while its own voice or note sounds.
class OcarinaMofli : public VyxBehaviour, public IOnOcarinaSoundOrStop
{
    ENGINE_TYPE(OcarinaMofli, VyxBehaviour)
public:
    static constexpr int LOOK_IDLE = 0;
    static constexpr int LOOK_SPEAKING = 1;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnOcarinaSoundOrStop(OcarinaState state, OcarinaSoundState soundState) override;

private:
    engine::Ref<OcarinaMain> _main;
    engine::Ref<ActiveObjectSelector> _looks;
};
