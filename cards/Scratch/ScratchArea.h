#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <functional>
#include <memory>
#include <vector>

class ScratchAreaMarker;
class ScratchAreaSoundPlayer;
class ScratchCharacter;
class SmudgelCustom;

namespace engine
{
class Animator;
struct AudioClip;
} // namespace engine

// One covered area of the scratch game: its cover painter rubs away under the pointer, and once enough of the
// marker points under it have been rubbed the area opens and reports itself.
class ScratchArea : public engine::Behaviour
{
    ENGINE_TYPE(ScratchArea, engine::Behaviour)
public:
    enum class ScratchAreaState
    {
        Start = 0,
        Play = 1,
        Complete = 2,
        End = 3,
    };

    std::vector<engine::Ref<ScratchAreaMarker>> _markers;
    engine::Ref<SmudgelCustom> _smudgel;
    engine::Ref<ScratchAreaSoundPlayer> _soundPlayer;
    engine::Ref<engine::Animator> _flareEffect;
    int _scratchedCount = 10;                                       // rubbed markers that open the area
    std::vector<std::shared_ptr<engine::AudioClip>> _scratchingSEs; // the sound player plays its own
    std::shared_ptr<engine::AudioClip> _rightSE;
    std::shared_ptr<engine::AudioClip> _wrongSE;
    std::function<void(ScratchArea*)> OnScratched;
    float _elapsedTime = 0.0f;

    ScratchAreaState CurState() const { return _curState; }
    ScratchCharacter* CurCharacter() const { return _curCharacter.Get(); }
    void SetCurCharacter(ScratchCharacter* character) { _curCharacter.Reset(character); }

    void ChangeState(ScratchAreaState nextState);
    void OnRight();
    void OnWrong();
    void RemoveCurCharacter();
    void Setup() {}
    int TouchedMarkers() const;

protected:
    void Update() override;

private:
    void EnterStart();
    void SetInput(bool painting, bool sounding);
    void PlayResult(const std::shared_ptr<engine::AudioClip>& clip, const char* sequence);

    ScratchAreaState _curState = ScratchAreaState::Start;
    engine::Ref<ScratchCharacter> _curCharacter;
};

ENGINE_ENUM_NAMES(ScratchArea::ScratchAreaState, {ScratchArea::ScratchAreaState::Start, "Start"},
                  {ScratchArea::ScratchAreaState::Play, "Play"}, {ScratchArea::ScratchAreaState::Complete, "Complete"},
                  {ScratchArea::ScratchAreaState::End, "End"})
