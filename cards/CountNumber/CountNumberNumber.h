#pragma once

#include "touch/vyx/VyxBehaviour.h"

#include <functional>

// One number tile: a tap says which number it holds.
class CountNumberNumber : public VyxBehaviour
{
    ENGINE_TYPE(CountNumberNumber, VyxBehaviour)
public:
    int number = 0; // 0 to 9
    std::function<void(int)> OnTouch;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
