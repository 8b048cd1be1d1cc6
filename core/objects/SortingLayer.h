#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// Puts every renderer of its object on one sorting layer and order.
class SortingLayer : public engine::Behaviour
{
    ENGINE_TYPE(SortingLayer, engine::Behaviour)
public:
    const std::string& LayerName() const { return layerName; }
    void SetLayerName(const std::string& name);
    int OrderInLayer() const { return orderInLayer; }
    void SetOrderInLayer(int order);
    // Shifts the order of every renderer on this object and below it.
    void AddOrderIndex(int i);

    std::string layerName = "Default";
    int orderInLayer = 0;

protected:
    void Awake() override;
};
