/*
 * A press asks for the sticker only if it would really switch the language, which is judged by
 * comparing the button's number with the language now in force.
 */
#include "shell/stickers/ChangeLanguageChecker.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(ChangeLanguageChecker)

void ChangeLanguageChecker::Describe(engine::TypeBuilder<ChangeLanguageChecker>& type)
{
    type.Field("langID", &ChangeLanguageChecker::langID)
        .Operation("UpdateStickerBookData", &ChangeLanguageChecker::UpdateStickerBookData);
}

void ChangeLanguageChecker::UpdateStickerBookData()
{
    if (langID < 0 || langID > 2)
        return;
    // The language values run one ahead of langID: a button with langID 1 compares with 2 and
    // stops here if that language is already set.
    if (static_cast<int>(LocalizeSystem::CurrentLanguage()) == langID + 1)
        return;
    engine::Log::Info("languageStickerGet!!!!");
    Checker().UpdateStickerBookData();
}
