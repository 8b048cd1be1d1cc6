#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

// Shows a pressed object in place of the normal one while the object is pressed, or for a while after the press.
class VyxObjectSwap : public VyxCommon
{
    ENGINE_TYPE(VyxObjectSwap, VyxCommon)
public:
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> pressObj;
    float forceReturnTime = 0.0f; // seconds after the release (or a long press) the pressed look ends; 0 none
    float elapsedTime = 0.0f;
    bool isChanged = false;

    void SwapObject(bool isPressed);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
};
