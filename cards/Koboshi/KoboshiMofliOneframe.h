#pragma once

#include "cards/Koboshi/IKoboshiFaceOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ActiveObjectSelector;
class KoboshiMofli;

// One face of the doll: shows the picture of each face the doll pulls.
class KoboshiMofliOneframe : public engine::Behaviour, public IKoboshiFaceOnChangeState
{
    ENGINE_TYPE(KoboshiMofliOneframe, engine::Behaviour)
public:
    engine::Ref<KoboshiMofli> koboshiMofli;
    engine::Ref<ActiveObjectSelector> activeObjectSelector; // the four face pictures, A to D

    void OnChangeFaceState(KoboshiFaceState curState, KoboshiFaceState prevState) override;

protected:
    void Awake() override;
};
