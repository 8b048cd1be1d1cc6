#pragma once

#include "touch/vyx/VyxCommon.h"

// The dragged hammer: holding it shows the mascot holding it; after a strike it must leave the bell for a moment
// before it can strike again.
class BellHammer : public VyxCommon
{
    ENGINE_TYPE(BellHammer, VyxCommon)
public:
    static constexpr float REARM_SECONDS = 0.1f;

    bool isAttacked = false; // has struck
    float elapsedTime = 0.0f;
    bool isStayBell = false; // touching the bell

    bool IsHeld() const { return _held; }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    bool _held = false;
};
