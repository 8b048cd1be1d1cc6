/*
 * Steps through a song's notes on a per-frame timer. PlaySong picks the song and enters Play with
 * its first note; Update enters Play again for each later note, and Finish runs the callback and
 * returns to Idle. Each entry into Play zeroes the timer and rings the bell.
 */
#include "cards/HandBell/HandBellSongPlayer.h"

#include "cards/HandBell/HandBellBell.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(HandBellSongPlayer)

void HandBellSongPlayer::Describe(engine::TypeBuilder<HandBellSongPlayer>& type)
{
    type.Field("_bells", &HandBellSongPlayer::_bells).Field("_songs", &HandBellSongPlayer::_songs);
}

void HandBellSongPlayer::Start()
{
    ChangeState(SongPlayerState::Idle);
}

void HandBellSongPlayer::PlaySong(int index, std::function<void()> onComplete)
{
    // A bad index leaves a song already playing, and its callback, untouched.
    if (index < 0 || index >= static_cast<int>(_songs.size()))
    {
        engine::Log::Warning(GetGameObject().Path() + ": no song " + std::to_string(index) + " among " +
                             std::to_string(_songs.size()));
        return;
    }
    // Starting over a song that is still playing drops that song's callback without calling it.
    _onComplete = std::move(onComplete);
    _curSong = _songs[static_cast<std::size_t>(index)];
    _curSoundIndex = 0;
    if (_curSong.Sounds.empty())
    {
        engine::Log::Warning(GetGameObject().Path() + ": the song " + _curSong.Name + " has no notes");
        // The callback runs here before PlaySong has returned.
        Finish();
        return;
    }
    _curSound = _curSong.Sounds.front();
    ChangeState(SongPlayerState::Play);
}

void HandBellSongPlayer::Update()
{
    // At most one note is passed per frame and the overshoot is not carried over, so a slow frame
    // delays later notes instead of skipping them.
    _elapsedTime += engine::Time::deltaTime();
    if (_curState != SongPlayerState::Play || _elapsedTime <= CurSoundSeconds())
        return;
    ++_curSoundIndex;
    if (_curSoundIndex < static_cast<int>(_curSong.Sounds.size()))
    {
        _curSound = _curSong.Sounds[static_cast<std::size_t>(_curSoundIndex)];
        ChangeState(SongPlayerState::Play);
        return;
    }
    Finish();
}

void HandBellSongPlayer::Finish()
{
    engine::Log::Info("end song");
    if (_onComplete)
        _onComplete();
    ChangeState(SongPlayerState::Idle);
}

void HandBellSongPlayer::ChangeState(SongPlayerState state)
{
    _curState = state;
    _elapsedTime = 0.0f;
    if (state == SongPlayerState::Play)
        RingCurrentSound();
}

void HandBellSongPlayer::RingCurrentSound()
{
    // A note with no bell in its slot stays silent but still takes its time.
    const auto index = static_cast<std::size_t>(_curSound.SoundType);
    if (index < _bells.size() && _bells[index])
        _bells[index]->RingBell();
}

// A Length of 1 at a Speed of 2 lasts 0.5 seconds.
float HandBellSongPlayer::CurSoundSeconds() const
{
    // A tempo of zero or less would hold the note for ever: such a song plays at its written lengths.
    const float speed = _curSong.Speed > 0.0f ? _curSong.Speed : 1.0f;
    return _curSound.Length * (1.0f / speed);
}
