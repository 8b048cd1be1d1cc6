#pragma once

#include "cards/Harp/HarpMofliAosSet.h"
#include "cards/Harp/IHarpOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class HarpMain;

// The Mofli at the instrument: a tap hands it the next one, and every pluck moves its playing pose on a frame.
class HarpMofli : public VyxBehaviour, public IHarpOnChangeState
{
    ENGINE_TYPE(HarpMofli, VyxBehaviour)
public:
    std::vector<HarpMofliAosSet> aosSets;

    void TapStringAnimation();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(HarpState nextState) override;

private:
    HarpMain* Main();
    ActiveObjectSelector* CurrentFrames();

    engine::Ref<HarpMain> _main;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
