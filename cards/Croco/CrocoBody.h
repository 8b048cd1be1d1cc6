#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

class ActiveObjectSelector;
class CrocoMain;
class CrocoMouth;
class SequencialObjectController;

// The crocodile's body: opens its mouth for the brushing, and gargles, spits and smiles at the end.
class CrocoBody : public VyxBehaviour
{
    ENGINE_TYPE(CrocoBody, VyxBehaviour)
public:
    static constexpr int LOOK_SHUT = 0;
    static constexpr int LOOK_OPEN = 1;
    static constexpr int LOOK_GARGLE = 2;

    engine::Ref<engine::GameObject> gara;
    std::shared_ptr<engine::AudioClip> garaSE;
    std::shared_ptr<engine::AudioClip> peSE;
    std::shared_ptr<engine::AudioClip> fanfare;

    void OpenMouth();
    void Ugai();

    ActiveObjectSelector* aos();
    SequencialObjectController* soc();

    // Waits a physics step at a time until the player has stopped.
    static engine::Routine WaitStopped(engine::Ref<SequencialObjectController> player);

private:
    engine::Routine Gargle();
    CrocoMain* main();
    CrocoMouth* mouth();

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<CrocoMain> _main;
    engine::Ref<CrocoMouth> _mouth;
};
