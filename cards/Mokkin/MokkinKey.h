#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

class MokkinMofli;

// One bar of the xylophone: struck, it grows a little and rings out on a channel of its own.
class MokkinKey : public VyxBehaviour
{
    ENGINE_TYPE(MokkinKey, VyxBehaviour)
public:
    static constexpr float STRUCK_SCALE = 1.1f;

    std::shared_ptr<engine::AudioClip> curClip;

    void SetSound(std::shared_ptr<engine::AudioClip> clip) { curClip = std::move(clip); }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;

private:
    void Strike();

    engine::Ref<MokkinMofli> _mofli;
};
