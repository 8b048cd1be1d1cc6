#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceStateHyper.h"
#include "cards/Shinkansen/IShinkansenOnChangeStateHyper.h"
#include "cards/Shinkansen/ShinkansenSoundSetHyper.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ShinkansenBodyHyper;

// The sounds of one hyper train, heard from its own train only: coming in and going out on their own managed
// channels, and the clatter of the run started afresh whenever enough seconds have gathered in sight.
class ShinkansenSoundHyper : public engine::Behaviour,
                             public IShinkansenOnChangeStateHyper,
                             public IShinkansenOnChangeAppearanceStateHyper
{
    ENGINE_TYPE(ShinkansenSoundHyper, engine::Behaviour)
public:
    engine::Ref<ShinkansenBodyHyper> body;
    std::vector<ShinkansenSoundSetHyper> soundSets; // the first set of a state is the one used
    float elapsedSeconds = 0.0f;

    void OnChangeState(ShinkansenHyperState state) override;
    void OnChangeAppearanceState(ShinkansenAppearanceHyperState state) override;

protected:
    void Update() override;
};
