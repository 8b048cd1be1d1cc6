#pragma once

#include "touch/vyx/VyxCommon.h"

#include <string>

// Draws the object on another sorting layer and order while it is pressed.
class VyxSortingBegin : public VyxCommon
{
    ENGINE_TYPE(VyxSortingBegin, VyxCommon)
public:
    std::string layerName = "Default";
    int orderInLayer = 0;
    // The renderer's own layer and order, taken just before the first frame.
    std::string defLayerName;
    int defOrderNum = 0;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
