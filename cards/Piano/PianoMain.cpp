/*
 * Gives every piano key its clip and passes events between the keys and the mascot. Start hands
 * out the normal notes. A change of the mascot's state arrives through OnChangeMofliState and
 * swaps the clips of the whole keyboard, while a key's press or release arrives through
 * OnChangePianoState and changes only the mascot's pose. Both clip sets go through SetSound, which
 * walks the key list that pianoKeys builds once.
 */
#include "cards/Piano/PianoMain.h"

#include "cards/Piano/PianoKey.h"
#include "cards/Piano/PianoMofli.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(PianoMain)

void PianoMain::Describe(engine::TypeBuilder<PianoMain>& type)
{
    type.Field("pianoKeyObjects", &PianoMain::pianoKeyObjects)
        .Field("keySoundNormal", &PianoMain::keySoundNormal)
        .Field("keySoundOssan", &PianoMain::keySoundOssan)
        .Operation("SetSoundNormal", &PianoMain::SetSoundNormal)
        .Operation("SetSoundOssan", &PianoMain::SetSoundOssan);
}

void PianoMain::Start()
{
    language = LocalizeSystem::CurrentLanguage();
    SetSoundNormal();
}

const std::vector<engine::Ref<PianoKey>>& PianoMain::pianoKeys()
{
    if (_pianoKeysBuilt)
        return _pianoKeys;
    // Set before the loop, so the list is built a single time even when it comes out empty;
    // objects added to pianoKeyObjects later are not picked up.
    _pianoKeysBuilt = true;
    for (std::size_t i = 0; i < pianoKeyObjects.size(); ++i)
    {
        const engine::GameObject* object = pianoKeyObjects[i].Get();
        PianoKey* key = object ? object->GetComponentInChildren<PianoKey>(true) : nullptr;
        if (!key)
            engine::Log::Warning(GetGameObject().Path() + ": piano key object " + std::to_string(i) +
                                 " has no PianoKey");
        // An object without a key still takes a slot, which keeps key i matched to clip i: if
        // object 2 has no key, object 3 still gets clip 3.
        _pianoKeys.emplace_back(key);
    }
    return _pianoKeys;
}

void PianoMain::OnChangePianoState(PianoTapState state)
{
    PianoMofli* mofli = Mofli();
    if (!mofli)
        return;
    if (state == PianoTapState::ON)
        mofli->StartListeningSound();
    else
        mofli->StopListeningSound();
}

void PianoMain::OnChangeMofliState(PianoMofliState state)
{
    if (state == PianoMofliState::WAKEUP)
        SetSoundOssan();
    else
        SetSoundNormal();
}

void PianoMain::SetSoundNormal()
{
    SetSound(keySoundNormal, {}, "keySoundNormal");
}

void PianoMain::SetSoundOssan()
{
    switch (language)
    {
    case LocalizeSystem::Language::Japanese:
        SetSound(keySoundOssan.jp.normal, keySoundOssan.jp.random, "keySoundOssan.jp");
        break;
    case LocalizeSystem::Language::Chinese:
        SetSound(keySoundOssan.cn.normal, keySoundOssan.cn.random, "keySoundOssan.cn");
        break;
    // Any language without a set of its own here, Unknown included, gets the English voices.
    default:
        SetSound(keySoundOssan.en.normal, keySoundOssan.en.random, "keySoundOssan.en");
        break;
    }
}

void PianoMain::SetSound(const Clips& perKey, const Clips& random, const char* setName)
{
    const std::vector<engine::Ref<PianoKey>>& keys = pianoKeys();
    // A set shorter than the keyboard leaves the keys past its end silent rather than reading past it.
    if (perKey.size() < keys.size())
        engine::Log::Warning(GetGameObject().Path() + ": " + setName + " has " + std::to_string(perKey.size()) +
                             " clips for " + std::to_string(keys.size()) + " keys");
    // With 8 keys and 6 clips, keys 6 and 7 are given no clip, but they still receive the random
    // list.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (PianoKey* key = keys[i].Get())
            key->SetSound(i < perKey.size() ? perKey[i] : nullptr, random);
}

PianoMofli* PianoMain::Mofli()
{
    if (!_mofli)
        _mofli.Reset(engine::FindObjectOfType<PianoMofli>());
    return _mofli.Get();
}
