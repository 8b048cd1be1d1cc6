/*
 * Gives the mascot its voice: PlayVoice reads which pose the selector shows and plays from the
 * matching set of clips. A caller who wants a certain line must therefore set the pose first.
 */
#include "cards/ShuffleCup/ShuffleCupMofli.h"

#include "cards/ShuffleCup/ShuffleCupMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ShuffleCupMofli)

void ShuffleCupMofli::Describe(engine::TypeBuilder<ShuffleCupMofli>& type)
{
    type.Field("normalVoice", &ShuffleCupMofli::normalVoice)
        .Field("successVoice", &ShuffleCupMofli::successVoice)
        .Field("failVoice", &ShuffleCupMofli::failVoice)
        .Operation("PlayVoice", &ShuffleCupMofli::PlayVoice);
}

void ShuffleCupMofli::Start()
{
    main.Reset(engine::FindObjectOfType<ShuffleCupMain>());
    Selector();
}

ActiveObjectSelector* ShuffleCupMofli::Selector()
{
    // Fetched on demand, so PlayVoice does not depend on Start having run.
    if (!sel)
        sel.Reset(GetComponent<ActiveObjectSelector>());
    return sel.Get();
}

void ShuffleCupMofli::PlayVoice()
{
    const ActiveObjectSelector* selector = Selector();
    AudioManager* audio = AudioManager::Instance();
    if (!selector || !audio)
        return;
    const std::vector<std::shared_ptr<engine::AudioClip>>* voices = nullptr;
    switch (selector->CurObjIndex())
    {
    case POSE_NORMAL:
        voices = &normalVoice;
        break;
    case POSE_SUCCESS:
        voices = &successVoice;
        break;
    case POSE_FAILURE:
        voices = &failVoice;
        break;
    // A selector index outside the three poses stays silent.
    default:
        return;
    }
    // The previous handle goes in and the new one is kept, which lets the next call cut this line.
    handle = audio->PlayManageSE(*voices, handle);
}

void ShuffleCupMofli::OnTouchBegan(engine::PointerEventData&)
{
    const ActiveObjectSelector* selector = Selector();
    if (selector && selector->CurObjIndex() == POSE_NORMAL)
        PlayVoice();
}
