#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <vector>

// The mascot the child carries about: let go near a spot it springs onto it and strikes that spot's pose; let go
// elsewhere it springs back to the spot it sat on last.
class ElephantMofli : public VyxBehaviour
{
    ENGINE_TYPE(ElephantMofli, VyxBehaviour)
public:
    static constexpr float SNAP_DISTANCE = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> snapTgts;
    int snapID = 0;
    engine::Ref<VyxPositionSnap> positionSnap;
    engine::Ref<SequencialObjectController> soc;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
