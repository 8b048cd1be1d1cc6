/*
 * Switches a character between its three look objects and plays named frame sequences on two of
 * them. The Change methods go through Show and decide what is visible; the Play and Stop methods
 * go through a cached frame player and leave visibility alone. A caller who wants a visible,
 * talking look therefore calls both, as the controller does with ChangeOK then PlayOK.
 */
#include "cards/ShadowMatching/ShadowMatchingCharacter.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(ShadowMatchingCharacter)

namespace
{
void Play(SequencialObjectController* seq, const char* name)
{
    if (seq)
        seq->PlaySequence(name);
}
} // namespace

void ShadowMatchingCharacter::Describe(engine::TypeBuilder<ShadowMatchingCharacter>& type)
{
    type.Field("type", &ShadowMatchingCharacter::type)
        .Field("baseObj", &ShadowMatchingCharacter::baseObj)
        .Field("okObj", &ShadowMatchingCharacter::okObj)
        .Field("ngObj", &ShadowMatchingCharacter::ngObj)
        .Operation("PlayBase", &ShadowMatchingCharacter::PlayBase)
        .Operation("StopBase", &ShadowMatchingCharacter::StopBase)
        .Operation("PlayOK", &ShadowMatchingCharacter::PlayOK)
        .Operation("StopOK", &ShadowMatchingCharacter::StopOK)
        .Operation("ChangeBase", &ShadowMatchingCharacter::ChangeBase)
        .Operation("ChangeOK", &ShadowMatchingCharacter::ChangeOK)
        .Operation("ChangeNG", &ShadowMatchingCharacter::ChangeNG);
}

int ShadowMatchingCharacter::correctShadowIndex()
{
    const ShadowMatchingMain* main = ShadowMatchingMain::Instance();
    if (const ShadowMatchingMain::ShadowConfig* config = main ? main->GetConfig(type) : nullptr)
        return config->correctIndex;
    // Without a controller the -1 comes back silently and the flag stays clear. With one, the
    // error is logged once per character, although the index is asked for at each attach.
    if (main && !_reportedNoConfig)
    {
        _reportedNoConfig = true;
        engine::Log::Error(GetGameObject().Path() + ": no silhouette config for type " +
                           std::to_string(static_cast<int>(type)));
    }
    // Dealt silhouettes are numbered from 0, so -1 matches none of them and the attach is answered
    // as wrong.
    return -1;
}

SequencialObjectController* ShadowMatchingCharacter::BaseSeq()
{
    // The lookup is repeated while the cache is empty; a look without a player gives null, which
    // Play ignores.
    if (!_baseSeq && baseObj)
        _baseSeq = baseObj->GetComponent<SequencialObjectController>();
    return _baseSeq.Get();
}

SequencialObjectController* ShadowMatchingCharacter::OkSeq()
{
    if (!_okSeq && okObj)
        _okSeq = okObj->GetComponent<SequencialObjectController>();
    return _okSeq.Get();
}

void ShadowMatchingCharacter::PlayBase()
{
    Play(BaseSeq(), SPEAK_SEQ);
}

void ShadowMatchingCharacter::StopBase()
{
    // Stopping means playing the resting frames, not halting the player.
    Play(BaseSeq(), DEFAULT_SEQ);
}

void ShadowMatchingCharacter::PlayOK()
{
    Play(OkSeq(), SPEAK_SEQ);
}

void ShadowMatchingCharacter::StopOK()
{
    Play(OkSeq(), DEFAULT_SEQ);
}

void ShadowMatchingCharacter::ChangeBase()
{
    Show(baseObj.Get());
}

void ShadowMatchingCharacter::ChangeOK()
{
    Show(okObj.Get());
}

void ShadowMatchingCharacter::ChangeNG()
{
    Show(ngObj.Get());
}

void ShadowMatchingCharacter::Show(const engine::GameObject* shown)
{
    // A null argument matches no look, so with ngObj unset ChangeNG hides the other two and shows
    // nothing.
    for (const engine::Ref<engine::GameObject>& look : {baseObj, okObj, ngObj})
        if (engine::GameObject* object = look.Get())
            object->SetActive(object == shown);
}
