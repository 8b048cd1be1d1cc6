#pragma once

#include "core/audio/AudioHandle.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

class SequencialObjectController;
class SheepMain;

// The sheep's head: cries when tapped during the shearing and sneezes once it is bare.
class SheepHead : public VyxBehaviour
{
    ENGINE_TYPE(SheepHead, VyxBehaviour)
public:
    std::shared_ptr<engine::AudioClip> crySE;
    std::optional<AudioHandle> handle;
    std::shared_ptr<engine::AudioClip> sneezeJP;
    std::shared_ptr<engine::AudioClip> sneezeEN;
    std::shared_ptr<engine::AudioClip> sneezeCN;
    std::shared_ptr<engine::AudioClip> curClip;
    // Read just before the first frame: a language changed meanwhile counts from the next visit.
    LocalizeSystem::Language language = LocalizeSystem::Language::Unknown;

    SheepMain* Main() const { return _main.Get(); }
    SequencialObjectController* Sequences() const { return _soc.Get(); }

    void Sneeze();
    void Reset();
    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Play(const char* sequence);

    engine::Ref<SheepMain> _main;
    engine::Ref<SequencialObjectController> _soc;
};
