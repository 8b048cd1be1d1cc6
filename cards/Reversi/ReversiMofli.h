#pragma once

#include "cards/Reversi/ReversiMofliState.h"
#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EaserScaleOnUpdate;
class SequencialObjectController;

namespace engine
{
struct AudioClip;
}

// One player's mascot: grown while it is that player's turn, shrunk while the other plays, and showing the
// opening talk, a pass and the result.
class ReversiMofli : public engine::Behaviour
{
    ENGINE_TYPE(ReversiMofli, engine::Behaviour)
public:
    static constexpr float SCALE_SECONDS = 0.5f;
    static constexpr float START_SECONDS = 0.1f; // before the opening talk
    static constexpr float TALK_SECONDS = 6.0f;  // before the hint goes

    std::string _def = "Def";
    std::string _talk = "Talk";
    std::string _skip = "Skip";
    std::string _win = "Win";
    std::string _loose = "Loose";
    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<EaserScaleOnUpdate> _easerScaleOnUpdate;
    ReversiMofliState _curState = ReversiMofliState::Start;
    float _elapsed = 0.0f; // seconds in the current state
    float _playScale = 2.0f;
    float _waitScale = 1.5f;
    std::vector<std::shared_ptr<engine::AudioClip>> _talkSEs;
    std::vector<std::shared_ptr<engine::AudioClip>> _winSEs;
    std::function<void()> OnCompleteScaleup;   // handed to the scaler on entering Play
    std::function<void()> OnCompleteScaleDown; // handed to the scaler on entering Skip
    std::optional<AudioHandle> _talkSEHandle;
    engine::Ref<engine::GameObject> _finger; // the pointing hand; optional

    void ChangeState(ReversiMofliState next);

protected:
    void Update() override;

private:
    void Play(const std::string& sequence);
    void ScaleTo(float scale, std::function<void()> onEnd);
    void SetScalerEnd(std::function<void()> onEnd);
    void HideFinger();
};
