#pragma once

#include "cards/WhatShadow/WhatShadowDoor.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <memory>
#include <vector>

class VyxMessage;
class WhatShadowAnswer;
class WhatShadowMofli;
class WhatShadowTitleText;

// The door game: a random character slides in behind the closed door, a tap opens the door and the Mofli names
// it, and the reset board closes the door while the next character comes in and the last one leaves.
class WhatShadowMain : public engine::Behaviour
{
    ENGINE_TYPE(WhatShadowMain, engine::Behaviour)
public:
    engine::Ref<WhatShadowDoor> _door;
    engine::Ref<engine::Transform> _generateAnswerPoint; // where a character is made
    engine::Ref<engine::Transform> _centerPoint;         // where it stands behind the door
    engine::Ref<engine::Transform> _destroyAnswerPoint;  // where it leaves to
    engine::Ref<WhatShadowMofli> _mofli;
    std::vector<std::shared_ptr<engine::GameObject>> _answerPrefabs;
    engine::Ref<WhatShadowTitleText> _titleText;
    // The characters on stage in order of making: the one being guessed first, the leaving one while a new one
    // comes in.
    std::vector<engine::Ref<WhatShadowAnswer>> _answers;
    engine::Ref<VyxMessage> _resetBoard;
    engine::Ref<engine::GameObject> _darkBackground;

    void GenerateAnswer();
    void OnTouchResetBorad();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDoorStateChanged(WhatShadowDoor::DoorState state);
    void OnOpend();
    void OnClosed();
    void ShowResetBoard(bool shown);
    WhatShadowAnswer* First() const;
};
