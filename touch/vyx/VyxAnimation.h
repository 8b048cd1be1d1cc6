#pragma once

#include "engine/assets/Asset.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <vector>

// Loops the object's sprite through a list of pictures at a set frame rate while switched on.
class VyxAnimation : public VyxCommon
{
    ENGINE_TYPE(VyxAnimation, VyxCommon)
public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    int fps = 10;
    bool isAnimation = false;
    int curSpriteIndex = 0;
    float _t = 0.0f; // seconds since the last picture change

protected:
    void Start() override;
    void Update() override;
};
