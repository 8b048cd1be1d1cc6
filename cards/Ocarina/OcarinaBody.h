#pragma once

#include "cards/Ocarina/IOnChangeOcarinaState.h"
#include "cards/Ocarina/OcarinaHole.h"
#include "cards/Ocarina/OcarinaSoundState.h"
#include "cards/Ocarina/OcarinaSpecialSoundSet.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/easer/EaserRotate.h"

#include <memory>
#include <optional>
#include <vector>

class OcarinaMain;

// The ocarina: the covered holes read as a four-bit number pick its note; upside down, each hole speaks a line of
// the Mofli or of the ocarina character.
class OcarinaBody : public engine::Behaviour, public IOnChangeOcarinaState
{
    ENGINE_TYPE(OcarinaBody, engine::Behaviour)
public:
    static constexpr int HOLE_COUNT = 4;
    static constexpr int NOTE_COUNT = 16; // one per mask; 0 is silence
    static constexpr float SPECIAL_ANGLE = 180.0f;

    std::vector<engine::Ref<OcarinaHole>> holes; // in hole order
    std::vector<std::shared_ptr<engine::AudioClip>> normalClips;
    std::vector<OcarinaSpecialSoundSet> specialClipSets;
    std::vector<std::shared_ptr<engine::AudioClip>> specialMofliClips; // the current language's
    std::vector<std::shared_ptr<engine::AudioClip>> specialGachoClips;
    std::optional<AudioHandle> handle;

    // Whether the current language has a voice set; without one the special mode stays silent.
    bool hasSpecialClips() const { return _hasSpecialClips; }

    void SoundStartOrStop(int holeIndex, bool isHoleOnTouchBegan);
    OcarinaSoundState SoundStartOrStopOnNormal();
    OcarinaSoundState SoundStartOrStopOnSpecial(int holeIndex, bool isHoleOnTouchBegan);
    int HoleMask() const;
    // Keeps the voice set of the current language (Unknown counts as English); logs an error when there is none.
    void TakeLanguage();

    void OnChangeState(OcarinaState state) override;

protected:
    void Awake() override;
    void Start() override;

private:
    OcarinaMain* Main();
    static std::shared_ptr<engine::AudioClip> ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                     int index);

    bool _hasSpecialClips = false;
    engine::Ref<OcarinaMain> _main;
    engine::Ref<EaserRotate> _easer;
};
