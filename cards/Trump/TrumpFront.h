#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>

class SequencialObjectController;

// One face of the memory game: the two faces of a pair share an id, whatever they show.
class TrumpFront : public engine::Behaviour
{
    ENGINE_TYPE(TrumpFront, engine::Behaviour)
public:
    static constexpr const char* SEQ_DEFAULT = "default";
    static constexpr const char* SEQ_HAPPY = "happy";
    static constexpr const char* SEQ_SAD = "sad";
    static constexpr const char* SEQ_COMPLETE = "complete";

    int id = 0;

    SequencialObjectController* soc();
    void Play(const char* sequence);

    // Waits a physics step at a time while the player plays, then calls `then`; a player that is not playing at
    // the start ends the wait at once without the call.
    static engine::Routine CheckSeqPlaying(engine::Ref<SequencialObjectController> player, std::function<void()> then);

protected:
    void Awake() override;

private:
    engine::Ref<SequencialObjectController> _soc;
};
