#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Animator;
struct AudioClip;
} // namespace engine

class ActiveObjectSelector;

// One hand bell, dragged by the drag component beside it: a tap rings it, a fast swing rings it once per stretch
// travelled, and a shake of the whole set keeps it swinging until the set's sound ends.
class HandBellBell : public VyxBehaviour
{
    ENGINE_TYPE(HandBellBell, VyxBehaviour)
public:
    static constexpr float TAP_DISTANCE = 0.01f; // a release nearer than this to the press point is a tap
    static constexpr float SHAKE_SPEED_MIN = 1.0f;
    static constexpr float SHAKE_SPEED_MAX = 2.0f;
    static constexpr int POSE_STILL = 0;
    static constexpr int POSE_RINGING = 1;

    std::shared_ptr<engine::AudioClip> _singleClip;
    float _velocityThreshold = 2.0f; // units a second
    float _moveThreshold = 2.0f;     // units a swing travels per ring
    std::optional<AudioHandle> _handle;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ActiveObjectSelector> _objectSelector;
    std::string _playStateName = "Play";
    glm::vec2 _touchBeganPos{0.0f};
    glm::vec2 _moveStartPos{0.0f};
    bool _isShaking = false;

    void RingBell();
    void PlayAnim(float speed);
    void Shake();
    void StopShake();
    // The ring animation's state is current and has not reached its end.
    bool IsPlayingAnim() const;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    glm::vec2 Position2D() const;
};
