#pragma once

#include "cards/HandBell/HandBellSong.h"
#include "cards/HandBell/HandBellSound.h"
#include "cards/HandBell/HandBellSoundType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <functional>
#include <vector>

class HandBellBell;

// Plays an authored song on the bells: each note rings its bell and lasts its length at the song's tempo.
class HandBellSongPlayer : public engine::Behaviour
{
    ENGINE_TYPE(HandBellSongPlayer, engine::Behaviour)
public:
    using SoundType = HandBellSoundType;
    enum class SongPlayerState
    {
        Idle = 0,
        Play = 1,
    };

    SongPlayerState _curState = SongPlayerState::Idle;
    std::vector<engine::Ref<HandBellBell>> _bells; // in SoundType order
    std::vector<HandBellSong> _songs;
    HandBellSong _curSong;
    int _curSoundIndex = 0;
    HandBellSound _curSound;
    float _elapsedTime = 0.0f; // seconds in the current note
    std::function<void()> _onComplete;

    SongPlayerState CurState() const { return _curState; }

    void PlaySong(int index, std::function<void()> onComplete);

protected:
    void Start() override;
    void Update() override;

private:
    void ChangeState(SongPlayerState state);
    void Finish();
    void RingCurrentSound();
    float CurSoundSeconds() const;
};

ENGINE_ENUM_NAMES(HandBellSongPlayer::SongPlayerState, {HandBellSongPlayer::SongPlayerState::Idle, "Idle"},
                  {HandBellSongPlayer::SongPlayerState::Play, "Play"})
