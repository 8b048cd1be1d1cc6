#pragma once

#include "touch/vyx/VyxBehaviour.h"

// An egg: each tap, or each quarter second when it hatches by itself, cracks it further; the third crack lets
// the chick out.
class ChickenEgg : public VyxBehaviour
{
    ENGINE_TYPE(ChickenEgg, VyxBehaviour)
public:
    static constexpr int HATCHED = 4;
    static constexpr float GONE_AFTER = 0.5f;

    int stateIndex = 1; // the next pose
    bool autoBreak = false;
    float elapsedTime = 0.0f;
    float fps = 4.0f;

    void NextState();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};
