/*
 * Turns hole events into sound. A hole updates its pressed flag and calls SoundStartOrStop, which
 * takes the normal or special path by the controller's mode and then tells the listeners who
 * sounds. The normal path reads the covered holes as a bit mask, while the special path looks only
 * at the hole that changed. Both play and stop through one shared handle. Start numbers the holes
 * and picks the voice set that the special path relies on.
 */
#include "cards/Ocarina/OcarinaBody.h"

#include "cards/Ocarina/IOnOcarinaSoundOrStop.h"
#include "cards/Ocarina/OcarinaMain.h"
#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(OcarinaBody)

void OcarinaBody::Describe(engine::TypeBuilder<OcarinaBody>& type)
{
    type.Field("holes", &OcarinaBody::holes)
        .Field("normalClips", &OcarinaBody::normalClips)
        .Field("specialClipSets", &OcarinaBody::specialClipSets);
}

void OcarinaBody::Awake()
{
    const std::string owner = "OcarinaBody on " + GetGameObject().Name();
    // Short lists are only logged here; the card goes on, and ClipAt answers null for an index
    // with no clip.
    if (normalClips.size() < NOTE_COUNT)
        engine::Log::Error(owner + ": " + std::to_string(normalClips.size()) + " note clips, one per hole mask needs " +
                           std::to_string(NOTE_COUNT));
    for (const OcarinaSpecialSoundSet& set : specialClipSets)
        if (set.mofliClips.size() < HOLE_COUNT || set.gachoClips.size() < HOLE_COUNT)
            engine::Log::Error(owner + ": the " + LocalizeSystem::LanguageName(set.language) + " voice set needs " +
                               std::to_string(HOLE_COUNT) + " clips per speaker");
}

void OcarinaBody::Start()
{
    // The place in the list overrides any authored index, so the mask bit and the voice clip of a
    // hole agree. An empty entry still uses up its number.
    for (std::size_t i = 0; i < holes.size(); ++i)
        if (OcarinaHole* hole = holes[i].Get())
            hole->holeIndex = static_cast<int>(i);
    TakeLanguage();
}

void OcarinaBody::TakeLanguage()
{
    LocalizeSystem::Language language = LocalizeSystem::CurrentLanguage();
    // Replaced before the search, so a set left at Unknown is never chosen.
    if (language == LocalizeSystem::Language::Unknown)
        language = LocalizeSystem::Language::English;
    // The first match wins when two sets share a language.
    const auto set = std::find_if(specialClipSets.begin(), specialClipSets.end(),
                                  [&](const OcarinaSpecialSoundSet& s) { return s.language == language; });
    _hasSpecialClips = set != specialClipSets.end();
    if (!_hasSpecialClips)
    {
        // Cleared so that a later call for a language without a set does not keep the previous
        // voices.
        specialMofliClips.clear();
        specialGachoClips.clear();
        engine::Log::Error("OcarinaBody on " + GetGameObject().Name() + ": no voice set for " +
                           LocalizeSystem::LanguageName(language) + ", the upside-down ocarina stays silent");
        return;
    }
    specialMofliClips = set->mofliClips;
    specialGachoClips = set->gachoClips;
}

OcarinaMain* OcarinaBody::Main()
{
    // Looked up on first use, and again on later calls as long as the reference is empty.
    if (!_main)
        _main = engine::FindObjectOfType<OcarinaMain>();
    return _main.Get();
}

std::shared_ptr<engine::AudioClip> OcarinaBody::ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                       int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size())
        return nullptr; // played as a missing clip, which the sound manager reports
    return clips[static_cast<std::size_t>(index)];
}

int OcarinaBody::HoleMask() const
{
    int mask = 0;
    // Hole i adds 2 to the power i: holes 0 and 2 give 1 + 4 = 5, and all four give 15, the last
    // note. Entries past the fourth are ignored, which keeps the mask below NOTE_COUNT.
    for (std::size_t i = 0; i < holes.size() && i < HOLE_COUNT; ++i)
        if (const OcarinaHole* hole = holes[i].Get(); hole && hole->isPush)
            mask += 1 << i;
    return mask;
}

void OcarinaBody::SoundStartOrStop(int holeIndex, bool isHoleOnTouchBegan)
{
    const OcarinaMain* main = Main();
    // Without a controller the holes play notes.
    const OcarinaState mode = main ? main->curState : OcarinaState::NORMAL;
    const OcarinaSoundState soundState = mode == OcarinaState::SPECIAL
                                             ? SoundStartOrStopOnSpecial(holeIndex, isHoleOnTouchBegan)
                                             : SoundStartOrStopOnNormal();
    for (IOnOcarinaSoundOrStop* listener : InterfaceHelper::FindObjects<IOnOcarinaSoundOrStop>())
        listener->OnOcarinaSoundOrStop(mode, soundState);
}

// Releases matter as much as presses: letting go of hole 2 while hole 0 stays covered takes the
// mask from 5 to 1 and plays clip 1. The sound stops only when no hole is covered.
OcarinaSoundState OcarinaBody::SoundStartOrStopOnNormal()
{
    const int mask = HoleMask();
    engine::Log::Info("ocarinaSoundNum" + std::to_string(mask));
    AudioManager* audio = AudioManager::Instance();
    if (mask == 0)
    {
        if (audio)
            audio->StopManageSE(handle);
        return OcarinaSoundState::Stop;
    }
    // The old handle goes in and the returned one replaces it, so a later stop acts on the latest
    // sound.
    if (audio)
        handle = audio->PlayManageSE(ClipAt(normalClips, mask), handle);
    return OcarinaSoundState::SoundFromMofli;
}

OcarinaSoundState OcarinaBody::SoundStartOrStopOnSpecial(int holeIndex, bool isHoleOnTouchBegan)
{
    AudioManager* audio = AudioManager::Instance();
    // A release stops the voice even while another hole is still held, because the mask is not
    // consulted here.
    if (!isHoleOnTouchBegan)
    {
        if (audio)
            audio->StopManageSE(handle);
        return OcarinaSoundState::Stop;
    }
    if (!_hasSpecialClips)
        return OcarinaSoundState::Stop; // reported on the first frame
    // A draw of 0.7 picks the Mofli; exactly 0.5 goes to the ocarina character.
    const bool fromMofli = engine::Random::Value() > 0.5f;
    if (audio)
        handle = audio->PlayManageSE(ClipAt(fromMofli ? specialMofliClips : specialGachoClips, holeIndex), handle);
    return fromMofli ? OcarinaSoundState::SoundFromMofli : OcarinaSoundState::SoundFromGacho;
}

void OcarinaBody::OnChangeState(OcarinaState state)
{
    // Fetched here rather than in Start, because the controller announces its mode from its own
    // Awake, before the first frame.
    if (!_easer)
        _easer = GetComponent<EaserRotate>();
    if (EaserRotate* easer = _easer.Get())
        easer->EaseRotate(glm::vec3(0.0f, 0.0f, state == OcarinaState::SPECIAL ? SPECIAL_ANGLE : 0.0f));
}
