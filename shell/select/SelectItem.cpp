/*
 * Handles one card icon: a press plays its sound, and a completed click is handed to SelectMain,
 * which opens the card. Setup dresses the icon and is called by SelectMain::SetupItems, after
 * SelectIconBuilder has filled in the title and the new flag.
 */
#include "shell/select/SelectItem.h"

#include "core/audio/AudioManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "shell/select/SelectMain.h"

ENGINE_DEFINE_TYPE(SelectItem)

void SelectItem::Describe(engine::TypeBuilder<SelectItem>& type)
{
    type.Field("isNew", &SelectItem::isNew)
        .Field("iconImage", &SelectItem::iconImage)
        .Field("hyperSign", &SelectItem::hyperSign)
        .Field("newSign", &SelectItem::newSign)
        .Field("title", &SelectItem::title)
        .Operation("Setup", &SelectItem::Setup)
        .Operation("PlayAudioTitle", &SelectItem::PlayAudioTitle);
}

void SelectItem::Awake()
{
    main.Reset(engine::FindObjectOfType<SelectMain>());
}

void SelectItem::Setup()
{
    if (iconImage)
        iconImage->color = engine::Color::White();
    if (newSign)
        newSign->SetActive(isNew);
    // The catalogue is needed only for this sign, so an icon without one skips the lookup and its
    // warning.
    if (!hyperSign)
        return;
    const SceneManager* scenes = SceneManager::Instance();
    // The lookup goes by object name, not by title, so the object must carry the level's name.
    const SceneInfo* info = scenes ? scenes->GetSceneInfo(Name()) : nullptr;
    if (!info)
        engine::Log::Warning("SelectItem: the catalogue has no card " + Name());
    // A card the catalogue does not know keeps the sign hidden.
    hyperSign->SetActive(info && info->existHyper);
}

void SelectItem::PlayAudioTitle()
{
    // The title goes through SelectMain's static function, so the name can be spoken even while
    // main is still unset.
    if (!title.empty())
        SelectMain::PlayTitleAudio(title);
    else if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSE();
}

void SelectItem::OnPointerDown(engine::PointerEventData&)
{
    PlayAudioTitle();
}

void SelectItem::OnPointerClick(engine::PointerEventData& eventData)
{
    // The icons may be made before the menu: find it now if it was not there then.
    if (!main)
        main.Reset(engine::FindObjectOfType<SelectMain>());
    if (main)
        main->OnButtonClick(eventData);
    else
        engine::Log::Error("SelectItem " + Name() + ": no selection menu to open the card");
}
