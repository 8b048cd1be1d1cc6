#pragma once

#include "shell/stickers/StickerCheckerBehaviour.h"

// Awards its sticker once a visit, after `getTime` seconds of physics-step time in the scene.
class ContentPlayChecker : public StickerCheckerBehaviour
{
    ENGINE_TYPE(ContentPlayChecker, StickerCheckerBehaviour)
public:
    float getTime = 3.0f; // seconds
    float countup = 0.0f;
    bool isChecked = false;

protected:
    void FixedUpdate() override;
};
