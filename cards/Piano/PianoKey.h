#pragma once

#include "cards/Piano/PianoTapState.h"
#include "core/audio/AudioHandle.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class SpriteRenderer;
struct AudioClip;
} // namespace engine

class EaserColor;
class PianoMain;

// One key: sounds its clip on its own managed channel while the finger holds it, flashes grey and fades back to
// white. A free finger sliding onto the key presses it and sliding off releases it.
class PianoKey : public VyxBehaviour
{
    ENGINE_TYPE(PianoKey, VyxBehaviour)
public:
    static constexpr float RANDOM_RATE = 0.1f; // the chance that a press plays one of randomClips

    engine::Color pressColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color releasedColor = engine::Color::White();
    float colorDuration = 0.2f; // seconds from pressColor back to releasedColor
    float pressedScale = 1.1f;  // kept after the release
    std::shared_ptr<engine::AudioClip> curClip;
    std::vector<std::shared_ptr<engine::AudioClip>> randomClips; // empty while the piano notes are in use
    std::optional<AudioHandle> handle;                           // none until the key first sounds

    PianoTapState keyState() const { return _keyState; }

    void SetSound(std::shared_ptr<engine::AudioClip> clip, std::vector<std::shared_ptr<engine::AudioClip>> random);
    void SetSound(std::shared_ptr<engine::AudioClip> clip);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;
    void OnTouchLeave(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Press();
    void Release();
    std::shared_ptr<engine::AudioClip> ChooseClip() const;
    engine::SpriteRenderer* KeySprite();
    EaserColor* ColorTween();
    PianoMain* Main();

    PianoTapState _keyState = PianoTapState::OFF;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<EaserColor> _colorTween;
    engine::Ref<PianoMain> _main;
};
