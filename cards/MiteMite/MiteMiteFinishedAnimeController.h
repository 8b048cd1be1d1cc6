#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class SequencialObjectController;

// The all-clear animation, played by the card through the statics set on its first frame.
class MiteMiteFinishedAnimeController : public engine::Behaviour
{
    ENGINE_TYPE(MiteMiteFinishedAnimeController, engine::Behaviour)
public:
    static constexpr const char* SEQUENCE = "Play";

    static inline engine::Ref<MiteMiteFinishedAnimeController> Instance;
    static inline engine::Ref<SequencialObjectController> controller;

    static void PlayAnime();

protected:
    void Start() override;
};
