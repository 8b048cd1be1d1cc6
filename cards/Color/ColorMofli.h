/*
 * Describes a pose that is created for one colour, shown through a mask while it is revealed, and
 * then settled by changing its sorting order and mask setting.
 */
#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>
#include <optional>
#include <vector>

// The Mofli's pose for one colour: a little animation with its sound, then idling.
class ColorMofli : public engine::Behaviour
{
    ENGINE_TYPE(ColorMofli, engine::Behaviour)
public:
    // Both names must exist as sequences on the pose's controller.
    static constexpr const char* PLAY_SEQUENCE = "play";
    static constexpr const char* IDLE_SEQUENCE = "idle";

    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    std::shared_ptr<engine::AudioClip> _clip;
    // Empty until Play; Update and StopSE use it to follow this pose's own sound.
    std::optional<AudioHandle> _handle;
    engine::Ref<SequencialObjectController> _sequentialObjectController;

    void SetOrderInLayer(int order);
    void SetMaskIntraction(engine::SpriteMaskInteraction interaction);
    void Play();
    void StopSE();

protected:
    void Update() override;
};
