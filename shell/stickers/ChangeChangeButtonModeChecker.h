#pragma once

#include "shell/stickers/StickerCheckerBehaviour.h"

// On a Change-button mode button: awards its sticker by the mode set when pressed. Bound before the button's
// mode change, so it sees the mode as it was.
class ChangeChangeButtonModeChecker : public StickerCheckerBehaviour
{
    ENGINE_TYPE(ChangeChangeButtonModeChecker, StickerCheckerBehaviour)
public:
    // 0: awards unless the mode is Change; 1: unless it is Reset; 2: on either mode; anything else never.
    int modeID = 0;

    void UpdateStickerBookData();
};
