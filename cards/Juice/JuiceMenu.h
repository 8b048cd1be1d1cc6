#pragma once

#include "touch/vyx/VyxBehaviour.h"

// The menu button: a touch pours the next flavour into a full glass.
class JuiceMenu : public VyxBehaviour
{
    ENGINE_TYPE(JuiceMenu, VyxBehaviour)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
