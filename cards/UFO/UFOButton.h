#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;

// An on-screen button's pressed and released looks; what it steers is bound in the scene.
class UFOButton : public VyxBehaviour
{
    ENGINE_TYPE(UFOButton, VyxBehaviour)
public:
    static constexpr int PRESSED_LOOK = 0;
    static constexpr int RELEASED_LOOK = 1;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    ActiveObjectSelector* Selector();

    engine::Ref<ActiveObjectSelector> _selector;
};
