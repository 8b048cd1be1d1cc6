#pragma once

#include "cards/Ukulele/UkuleleState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <vector>

// The ukulele's strings: each strum plays the next phrase of a sixteen-strum tune, which starts over after a
// pause of a second; the fifth too-fast strum since the last mend breaks it.
class Ukulele : public VyxBehaviour
{
    ENGINE_TYPE(Ukulele, VyxBehaviour)
public:
    static constexpr float SUCCESS_INTERVAL = 1.0f;
    static constexpr float BROKEN_INTERVAL = 0.3f;
    static constexpr int BROKEN_RATE = 4;
    static constexpr int TUNE_LENGTH = 16;
    static constexpr int LOOK_WHOLE = 0;
    static constexpr int LOOK_BROKEN = 1;

    int brokenNum = 0;
    float elapsedSeconds = 0.0f;
    float prevSoundSeconds = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> clips; // one per phrase
    std::shared_ptr<engine::AudioClip> brokenClip;

    bool isBroken() const { return _isBroken; }
    int playNum() const { return _playNum; }
    void SetPlayNum(int value) { _playNum = ((value % TUNE_LENGTH) + TUNE_LENGTH) % TUNE_LENGTH; }
    int GetPlayNum() const { return _playNum; }
    UkuleleState ukuleleState() const;

    void Fix();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void Strum();
    bool Count();
    void PlayPhrase();
    ActiveObjectSelector* Looks();

    bool _isBroken = false;
    int _playNum = 0;
    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<SequencialObjectController> _soc;
};
