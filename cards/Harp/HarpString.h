#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

class HarpMofli;

// One string: plucked by a press or by a free finger sliding onto it, it rings its note on a channel of its own
// and vibrates.
class HarpString : public VyxBehaviour
{
    ENGINE_TYPE(HarpString, VyxBehaviour)
public:
    static constexpr const char* HIT_SEQUENCE = "hitString";

    std::shared_ptr<engine::AudioClip> curClip;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;

private:
    void Pluck();

    engine::Ref<SequencialObjectController> _sequencialObjectController;
    engine::Ref<HarpMofli> _mofli;
};
