/*
 * Plays the head's frames and sounds: a cry when touched while SheepMain reports the cutting
 * state, and a sneeze in the language read in Start. Start also caches the controller and the
 * frame player; Play skips a missing player, so the sounds are requested even without frames.
 */
#include "cards/Sheep/SheepHead.h"

#include "cards/Sheep/SheepMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(SheepHead)

void SheepHead::Describe(engine::TypeBuilder<SheepHead>& type)
{
    type.Field("crySE", &SheepHead::crySE)
        .Field("sneezeJP", &SheepHead::sneezeJP)
        .Field("sneezeEN", &SheepHead::sneezeEN)
        .Field("sneezeCN", &SheepHead::sneezeCN)
        .Operation("Sneeze", &SheepHead::Sneeze)
        .Operation("Reset", &SheepHead::Reset);
}

void SheepHead::Start()
{
    _main = engine::FindObjectOfType<SheepMain>();
    _soc = GetComponent<SequencialObjectController>();
    if (!_soc)
        engine::Log::Warning(GetGameObject().Path() + ": SheepHead has no SequencialObjectController");
    language = LocalizeSystem::CurrentLanguage();
}

void SheepHead::Play(const char* sequence)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(sequence);
}

void SheepHead::Sneeze()
{
    switch (language)
    {
    case LocalizeSystem::Language::Chinese:
        curClip = sneezeCN;
        break;
    case LocalizeSystem::Language::Japanese:
        curClip = sneezeJP;
        break;
    // Any other language, Unknown included, gets the English clip; Unknown is also the value held
    // until Start has run.
    default:
        curClip = sneezeEN;
        break;
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(curClip);
    Play("sneeze");
}

void SheepHead::Reset()
{
    Play("normal");
}

void SheepHead::OnTouchBegan(engine::PointerEventData&)
{
    const SheepMain* main = _main.Get();
    // Without a SheepMain, or before Start has looked for it, a touch does nothing.
    if (!main || !main->isCuttingState())
        return;
    Play("cry");
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(crySE, handle);
}
