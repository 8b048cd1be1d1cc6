/*
 * Declares a touchable spark that can be switched on and off from outside with Setup and
 * SetDisable and paused by a finger in between.
 */
#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

class BombMain;

// The spark creeping along the fuse: held, it stops and the fuse waits; let go, it hisses on.
class BombSpark : public VyxBehaviour
{
    ENGINE_TYPE(BombSpark, VyxBehaviour)
public:
    engine::Ref<BombMain> main;
    engine::Ref<SequencialObjectController> soc;
    std::shared_ptr<engine::AudioClip> sparkSE; // looping
    std::shared_ptr<engine::AudioClip> holdSE;
    // Empty until Hiss first stores what PlayManageSE returns.
    std::optional<AudioHandle> handle;

    bool isHold() const { return _isHold; }

    void Setup();
    void SetDisable();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    BombMain* Main();
    void Hiss();
    void Play(const char* sequence);

    // True from an accepted press until the next release; a press outside BEFORE leaves it
    // unchanged.
    bool _isHold = false;
};
