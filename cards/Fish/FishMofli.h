#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

class FishMain;

// The mascot with the rod: each tap is a pull on the line.
class FishMofli : public VyxBehaviour
{
    ENGINE_TYPE(FishMofli, VyxBehaviour)
public:
    engine::Ref<FishMain> main;
    engine::Ref<ActiveObjectSelector> aos;

    void Reset();
    void ShowPose(int pose);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
