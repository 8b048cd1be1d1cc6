#pragma once

#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
}
class BellEvent;
class BellHammer;

// The hanging bell: rung by a tap or by the hammer, one weighted sound a ring. It counts the rings of each second
// of its own clock: too many make the mascot angry, and too many again while it is angry set off an event.
class BellObject : public VyxCommon, public engine::CollisionHandler2D
{
    ENGINE_TYPE(BellObject, VyxCommon)
public:
    struct BellSound
    {
        int weight = 1;
        std::shared_ptr<engine::AudioClip> se;

        static void DescribeRecord(engine::RecordBuilder<BellSound>& record);
    };

    static constexpr float RING_SCALE = 1.1f;
    static constexpr float COUNT_SECONDS = 1.0f;
    static constexpr float OKORU_SECONDS = 6.0f;
    static constexpr float POSE_SECONDS = 1.0f;

    engine::Ref<BellHammer> hammer;
    int bellAttackOkoruThreshold = 3;
    int bellAttakEventThreshold = 5;
    std::vector<engine::Ref<BellEvent>> bellEvents;
    engine::Ref<BellEvent> okoruEvent;
    bool isMofliOkoru = false;
    int bellAttakCount = 0;
    bool isPlayingBellEvent = false;
    float elapsedTime = 0.0f;
    engine::Ref<BellEvent> curEvent;
    std::vector<BellSound> bellSounds;
    std::vector<int> weights;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void MofliOkoruDisable();
    // The entry a weighted draw picks, -1 for an empty list.
    int PickBellSound() const;

protected:
    void Start() override;
    void Update() override;

private:
    bool RingLocked() const;
    void Ring();
    void StartEvent(BellEvent* event);
    void CountSecond();
    engine::Routine PoseRoutine();

    engine::RoutineHandle _poseRoutine;
};
