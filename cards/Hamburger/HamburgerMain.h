#pragma once

#include "cards/Hamburger/HamburgerLayer.h"
#include "cards/Hamburger/HamburgerMofli.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

// The hamburger: one mascot figure, drawn at random, hides in the stack; 2 s after it is found the whole
// hamburger is rebuilt around a new one.
class HamburgerMain : public engine::Behaviour
{
    ENGINE_TYPE(HamburgerMain, engine::Behaviour)
public:
    static constexpr float REBUILD_SECONDS = 2.0f;

    engine::Ref<AudioClipPlayerLang> acpl;
    std::vector<engine::Ref<HamburgerLayer>> layers;
    std::vector<engine::Ref<HamburgerMofli>> moflis;
    bool isFinish = false;
    float elapsedTime = 0.0f;
    std::shared_ptr<engine::AudioClip> resetSE;

    // The mascot speaks; the first call after a rebuild starts the wait for the next one.
    void Finish();
    void Setup();
    void ResetAll();

protected:
    void Start() override;
    void Update() override;
};
