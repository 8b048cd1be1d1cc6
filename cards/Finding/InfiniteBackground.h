#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// Tiles that wrap around the world origin as their parent scrolls, so two tiles per axis always cover the view.
class InfiniteBackground : public engine::Behaviour
{
    ENGINE_TYPE(InfiniteBackground, engine::Behaviour)
public:
    static constexpr float WRAP_AT = 1.1f; // tile widths from the origin
    static constexpr float WRAP_BY = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> backgroundTiles;
    float tileWidth = 0.0f; // world units, taken from the first tile's renderer when it has one
    float tileHeight = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
