/*
 * Runs the quiz: it shows one character, plays a narration while that character talks, and judges
 * the silhouette placed on the attach point. Items register through SetEvent, and their events
 * arrive in OnAttatch and OnDetach, which keep currentAttachItem up to date; Update copies that
 * item's scale to the attach point. ChangeCharacter switches the active character and resets the
 * answer display. Two coroutines time the talking and look up the current character again after
 * each wait, because it can change in between.
 */
#include "cards/ShadowMatching/ShadowMatchingMain.h"

#include "cards/ShadowMatching/ShadowMatchingCharacter.h"
#include "cards/ShadowMatching/ShadowMatchingItem.h"
#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(ShadowMatchingMain)

void ShadowMatchingMain::ShadowConfig::DescribeRecord(engine::RecordBuilder<ShadowConfig>& record)
{
    record.Field("type", &ShadowConfig::type)
        .Field("correctIndex", &ShadowConfig::correctIndex)
        .Field("shadowSprits", &ShadowConfig::shadowSprits)
        .Field("shadowOffset", &ShadowConfig::shadowOffset);
}

void ShadowMatchingMain::Describe(engine::TypeBuilder<ShadowMatchingMain>& type)
{
    type.Field("shadowConfigs", &ShadowMatchingMain::shadowConfigs)
        .Field("attachTransform", &ShadowMatchingMain::attachTransform)
        .Field("nareClips", &ShadowMatchingMain::nareClips)
        .Field("correctSE", &ShadowMatchingMain::correctSE)
        .Field("incorrectSE", &ShadowMatchingMain::incorrectSE)
        .Field("characters", &ShadowMatchingMain::characters)
        .Field("panel", &ShadowMatchingMain::panel)
        .Field("hatena", &ShadowMatchingMain::hatena)
        .Field("curCharacterIndex", &ShadowMatchingMain::curCharacterIndex)
        .Operation("ChangeNextCharacter", &ShadowMatchingMain::ChangeNextCharacter)
        .Operation("PlayNareSE", &ShadowMatchingMain::PlayNareSE)
        .Operation("ChangeCharacter", &ShadowMatchingMain::ChangeCharacter)
        .Operation("OnValidate", &ShadowMatchingMain::OnValidate);
}

ShadowMatchingCharacter* ShadowMatchingMain::curCharacter() const
{
    // The index is a public, described field and the list may be empty, so it is checked here and
    // callers test for null.
    if (curCharacterIndex < 0 || curCharacterIndex >= static_cast<int>(characters.size()))
        return nullptr;
    return characters[static_cast<std::size_t>(curCharacterIndex)].Get();
}

void ShadowMatchingMain::Start()
{
    startRoutine = StartRoutine("OpeningRoutine", OpeningRoutine());
}

void ShadowMatchingMain::Update()
{
    if (engine::Input::GetKeyDown(SPACE_KEY))
        ChangeCharacter(curCharacterIndex + 1);
    // The attach point swells and settles with the silhouette on it.
    const ShadowMatchingItem* attached = currentAttachItem.Get();
    if (attached && attachTransform)
        attachTransform->SetLocalScale(attached->GetTransform().LocalScale());
}

engine::Routine ShadowMatchingMain::OpeningRoutine()
{
    // The quiz opens with the first character, whatever index was authored.
    ChangeCharacter(0);
    co_await engine::WaitSeconds{NARE_DELAY};
    if (ShadowMatchingCharacter* character = curCharacter())
        character->PlayBase();
    const std::optional<AudioHandle> nare = PlayRandomNare();
    // Without a clip or audio manager the handle is empty, IsPlaying is false and the wait ends at
    // its first check.
    co_await engine::WaitUntil([nare] { return !IsPlaying(nare); });
    // Fetched again rather than kept from before the wait, so the character now on show is the one
    // put to rest.
    if (ShadowMatchingCharacter* character = curCharacter())
        character->StopBase();
}

void ShadowMatchingMain::ChangeNextCharacter()
{
    ChangeCharacter(curCharacterIndex + 1);
}

void ShadowMatchingMain::PlayNareSE()
{
    if (isPlayingNare)
        return;
    // Set before the routine starts, so calls during its short delay are dropped too, not queued.
    isPlayingNare = true;
    nareRoutine = StartRoutine("NareRoutine", NareRoutine());
}

engine::Routine ShadowMatchingMain::NareRoutine()
{
    co_await engine::WaitSeconds{NARE_DELAY};
    if (ShadowMatchingCharacter* character = curCharacter())
    {
        // A pleased or puzzled look may still be showing, and PlayBase alone would leave the
        // asking look hidden.
        character->ChangeBase();
        character->PlayBase();
    }
    const std::optional<AudioHandle> nare = PlayRandomNare();
    co_await engine::WaitUntil([nare] { return !IsPlaying(nare); });
    if (ShadowMatchingCharacter* character = curCharacter())
        character->StopBase();
    // The flag is cleared only here. Any new way out of this routine, or stopping it early, must
    // clear it too, or PlayNareSE would ignore later calls.
    isPlayingNare = false;
}

std::optional<AudioHandle> ShadowMatchingMain::PlayRandomNare()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || nareClips.empty())
        return std::nullopt;
    // The pick is used directly as an index, so the count must be an exclusive bound: with 3 clips
    // the picks are 0, 1 and 2.
    const int pick = engine::Random::Range(0, static_cast<int>(nareClips.size()));
    return audio->PlayManageSE(nareClips[static_cast<std::size_t>(pick)]);
}

bool ShadowMatchingMain::IsPlaying(const std::optional<AudioHandle>& handle)
{
    const AudioManager* audio = AudioManager::Instance();
    return handle && audio && audio->IsPlayingSE(handle);
}

void ShadowMatchingMain::ChangeCharacter(int index)
{
    if (hatena)
        hatena->SetActive(true);
    if (panel)
        panel->SetActive(false);
    const int count = static_cast<int>(characters.size());
    // The index wraps at both ends: with 3 characters, 3 becomes 0 and -1 becomes 2. With an empty
    // list the result is out of range and curCharacter gives null.
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    curCharacterIndex = index;
    for (int i = 0; i < count; ++i)
        if (ShadowMatchingCharacter* character = characters[static_cast<std::size_t>(i)].Get())
            character->GetGameObject().SetActive(i == index);
    if (ShadowMatchingCharacter* character = curCharacter())
    {
        // A character can come back still wearing its last answer, so its look and both of its
        // frame players are reset.
        character->ChangeBase();
        character->StopBase();
        character->StopOK();
    }
}

const ShadowMatchingMain::ShadowConfig* ShadowMatchingMain::GetConfig(ShadowType type) const
{
    for (const ShadowConfig& config : shadowConfigs)
        if (config.type == type)
            return &config;
    return nullptr;
}

void ShadowMatchingMain::SetEvent(ShadowMatchingItem& item)
{
    item.onAttach.AddListener(*this, &ShadowMatchingMain::OnAttatch);
    item.onDetach.AddListener(*this, &ShadowMatchingMain::OnDetach);
}

void ShadowMatchingMain::OnAttatch(ShadowMatchingItem& item)
{
    if (hatena)
        hatena->SetActive(false);
    // Only one silhouette stays on. The earlier one's Detach raises OnDetach, which clears
    // currentAttachItem before the last line here records the new item.
    if (ShadowMatchingItem* previous = currentAttachItem.Get(); previous && previous != &item)
        previous->Detach();
    AudioManager* audio = AudioManager::Instance();
    if (ShadowMatchingCharacter* character = curCharacter())
    {
        // Both sides are dealt positions: with a correct index of 2, the item dealt to position 2
        // is right, whichever object that is this time.
        if (character->correctShadowIndex() == item.shadowIndex)
        {
            if (audio && correctSE)
                audio->PlaySE(correctSE);
            if (panel)
                panel->SetActive(true);
            character->ChangeOK();
            character->PlayOK();
        }
        else
        {
            character->ChangeNG();
            if (audio && incorrectSE)
                audio->PlaySE(incorrectSE);
        }
    }
    // Recorded for wrong answers as well, so the attach point follows the item's scale and the
    // next attach pushes it off.
    currentAttachItem = &item;
}

void ShadowMatchingMain::OnDetach(ShadowMatchingItem& item)
{
    // An event from an item that is not the recorded one leaves the record alone.
    if (currentAttachItem.Get() == &item)
        currentAttachItem = nullptr;
}

void ShadowMatchingMain::OnValidate()
{
    onUpdateConfig.Invoke();
}
