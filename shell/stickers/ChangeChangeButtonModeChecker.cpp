/*
 * Each press reads the current mode once, tests it against the condition that modeID selects, and
 * passes the request to the inherited checker only if that condition holds. The checker's own rule
 * may still refuse the award.
 */
#include "shell/stickers/ChangeChangeButtonModeChecker.h"

#include "core/save/SaveDataManager.h"
#include "engine/object/TypeBuilder.h"
#include "shell/toolbar/ToolMenu.h"

ENGINE_DEFINE_TYPE(ChangeChangeButtonModeChecker)

void ChangeChangeButtonModeChecker::Describe(engine::TypeBuilder<ChangeChangeButtonModeChecker>& type)
{
    type.Field("modeID", &ChangeChangeButtonModeChecker::modeID)
        .Operation("UpdateStickerBookData", &ChangeChangeButtonModeChecker::UpdateStickerBookData);
}

void ChangeChangeButtonModeChecker::UpdateStickerBookData()
{
    const int mode = SaveDataManager::Instance().ChangeButtonMode();
    const int change = static_cast<int>(ToolMenu::ChangeButtonMode::Change);
    const int reset = static_cast<int>(ToolMenu::ChangeButtonMode::Reset);
    bool award = false;
    switch (modeID)
    {
    // With modeID 0, pressing while the mode is already Change leaves award false, so choosing the
    // mode in force earns nothing; from any other mode it asks for the sticker.
    case 0:
        award = mode != change;
        break;
    case 1:
        award = mode != reset;
        break;
    case 2:
        award = mode == change || mode == reset;
        break;
    default:
        break;
    }
    if (award)
        Checker().UpdateStickerBookData();
}
