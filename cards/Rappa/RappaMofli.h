#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

class RappaMain;

// The mascot blowing the trumpet: a pose for each note it blows, a silly pose for the silly trumpet.
class RappaMofli : public VyxBehaviour
{
    ENGINE_TYPE(RappaMofli, VyxBehaviour)
public:
    static constexpr int POSE_NORMAL = 0; // 1 to 5: blowing note 0 to 4
    static constexpr int POSE_SILLY = 6;
    static constexpr int POSE_SILLY_BLOWING = 7;
    static constexpr float NORMAL_BLOW_SECONDS = 1.5f;
    static constexpr float SILLY_BLOW_SECONDS = 0.7f;
    static constexpr float BLOWING_SCALE = 1.1f;

    engine::Ref<RappaMain> main;
    engine::Ref<ActiveObjectSelector> mofliAOS;
    float elapsedTime = 0.0f; // seconds left in the blowing pose

    void BlowNormal(int soundID);
    void BlowFool();
    void StopBlow();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int pose);
};
