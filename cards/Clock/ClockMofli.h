#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine
{
struct AudioClip;
}

class ClockMain;
class SequencialObjectController;

// The mascot beside the clock acts out the shown time of day: asleep at night, a ghost at two in the morning,
// breakfast, play, lunch, a snack, homework, television, the bath, supper, brushing teeth and bed.
class ClockMofli : public engine::Behaviour
{
    ENGINE_TYPE(ClockMofli, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> goast;
    std::optional<AudioHandle> goastHandle;

    void PlayMofliSeq(std::pair<int, int> clockTime);
    // The sequence for a shown time of day.
    static std::string SequenceFor(int hour, int minute);

protected:
    void Update() override;

private:
    SequencialObjectController* Sequences();
    ClockMain* Main();

    engine::Ref<SequencialObjectController> _sequences;
    engine::Ref<ClockMain> _main;
};
