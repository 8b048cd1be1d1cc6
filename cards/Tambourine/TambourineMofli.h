#pragma once

#include "cards/Tambourine/TambourineMofliState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <memory>

// The mascot beside the tambourine: a hit startles or calms it; shaken too much it gets dizzy, and when the
// tambourine is let go it sways and topples over.
class TambourineMofli : public engine::Behaviour
{
    ENGINE_TYPE(TambourineMofli, engine::Behaviour)
public:
    static constexpr int POSE_BASE = 0;
    static constexpr int POSE_DIZZY = 5;

    std::shared_ptr<engine::AudioClip> piyoSE;
    std::shared_ptr<engine::AudioClip> koteSE;

    TambourineMofliState state() const { return _state; }
    void SetState(TambourineMofliState value) { _state = value; }

    void OnTapTambourine();
    void Kurakura();
    void Falldown();

    ActiveObjectSelector* Poses();
    SequencialObjectController* Sequences();

protected:
    void Start() override { _state = TambourineMofliState::BASE; }

private:
    engine::Routine WatchFall();

    TambourineMofliState _state = TambourineMofliState::BASE;
    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<SequencialObjectController> _soc;
};
