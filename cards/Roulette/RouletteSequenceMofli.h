#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

// The reactions whose acted part is a frame sequence.
class RouletteSequenceMofli : public RouletteMofli
{
    ENGINE_TYPE(RouletteSequenceMofli, RouletteMofli)
public:
    engine::Ref<SequencialObjectController> _callSoc; // the calling mascot
    engine::Ref<SequencialObjectController> _playSoc; // the acted scene
    std::string _call = "CallB";
    std::string _play = "Play";

protected:
    // Shows the calling mascot playing the call and hides the acted scene.
    void EnterCall();
    // Hides the calling mascot and shows the acted scene playing `sequence`.
    void EnterPlay(const std::string& sequence);
};
