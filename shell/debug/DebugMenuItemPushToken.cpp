/*
 * Reads the token from the preferences each time the item is enabled, so one stored while it is on
 * screen appears at the next enabling.
 */
#include "shell/debug/DebugMenuItemPushToken.h"

#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"

ENGINE_DEFINE_TYPE(DebugMenuItemPushToken)

void DebugMenuItemPushToken::Describe(engine::TypeBuilder<DebugMenuItemPushToken>& type)
{
    type.Field("tokenText", &DebugMenuItemPushToken::tokenText)
        .Operation("OnCopyButtonClick", &DebugMenuItemPushToken::OnCopyButtonClick);
}

void DebugMenuItemPushToken::OnEnable()
{
    engine::Text* text = tokenText.Get();
    if (!text)
        return;
    const engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
    text->SetText(prefs.HasKey(TOKEN_KEY) ? prefs.GetString(TOKEN_KEY) : std::string(NO_TOKEN));
}

void DebugMenuItemPushToken::OnCopyButtonClick()
{
    // Copies what the text shows, not the stored value: with no token kept, the clipboard receives
    // the placeholder word.
    if (const engine::Text* text = tokenText.Get())
        engine::DeviceServices::Current().SetClipboardText(text->text);
}
