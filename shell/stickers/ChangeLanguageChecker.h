#pragma once

#include "shell/stickers/StickerCheckerBehaviour.h"

// On a language button: awards its sticker when pressed while another language is set. Bound before the
// button's language change, so it sees the language as it was.
class ChangeLanguageChecker : public StickerCheckerBehaviour
{
    ENGINE_TYPE(ChangeLanguageChecker, StickerCheckerBehaviour)
public:
    int langID = 0; // 0 Japanese, 1 English, 2 Chinese; anything else never awards

    void UpdateStickerBookData();
};
