#pragma once

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceState.h"
#include "cards/Shinkansen/IShinkansenOnChangeState.h"
#include "cards/Shinkansen/ShinkansenSoundSet.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ShinkansenBody;
class ShinkansenMain;

// The train's sounds: coming in and going out, each on its own managed channel so a new one cuts its last, and
// the clatter of the run, started afresh each time enough seconds have gathered while the train runs in sight.
class ShinkansenSound : public engine::Behaviour,
                        public IShinkansenOnChangeState,
                        public IShinkansenOnChangeAppearanceState
{
    ENGINE_TYPE(ShinkansenSound, engine::Behaviour)
public:
    std::vector<ShinkansenSoundSet> soundSets; // the first set of a state is the one used
    float elapsedSeconds = 0.0f;               // grows also while the train stands

    void OnChangeState(ShinkansenState state) override;
    void OnChangeAppearanceState(ShinkansenAppearanceState state) override;

protected:
    void Update() override;

private:
    ShinkansenMain* main();
    ShinkansenBody* body();

    engine::Ref<ShinkansenMain> _main;
    engine::Ref<ShinkansenBody> _body;
};
