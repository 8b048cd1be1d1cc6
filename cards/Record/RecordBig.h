#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

namespace engine
{
class Rigidbody2D;
}

// A disc on the turntable: it turns by itself while playing, and the music follows its turn, also when a finger
// holds or scratches it.
class RecordBig : public VyxBehaviour
{
    ENGINE_TYPE(RecordBig, VyxBehaviour)
public:
    static constexpr float NO_ROTATION = -1000000.0f; // prevRotaion before the first frame seen
    static constexpr int FRAME_CYCLE = 16;            // flameCounter runs 0 to this
    static constexpr float JUMP_BACK = -1.5f;         // seconds, once a cycle while turned backwards

    engine::Ref<engine::Rigidbody2D> body;
    std::shared_ptr<engine::AudioClip> audioClip;
    bool IsPlaying = false;
    bool grapped = false;
    float prevRotaion = NO_ROTATION; // degrees
    float RotationSpeed = 0.0f;      // degrees a frame
    int flameCounter = 0;

    void Reset();
    std::shared_ptr<engine::AudioClip> GetAudioClip() const { return audioClip; }
    float CurrentRotation() const;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void FollowTurn(float rotation, int frame);
};
