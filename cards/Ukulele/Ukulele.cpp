/*
 * Turns touches into a tune by timing them. Strum has Count judge the gap since the last strum,
 * then plays either the breaking sound or the phrase now reached. Update keeps the clock those
 * gaps are measured on and shows the broken look. Once broken, strums are ignored until Fix is
 * called.
 */
#include "cards/Ukulele/Ukulele.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(Ukulele)

void Ukulele::Describe(engine::TypeBuilder<Ukulele>& type)
{
    type.Field("clips", &Ukulele::clips).Field("brokenClip", &Ukulele::brokenClip).Operation("Fix", &Ukulele::Fix);
}

UkuleleState Ukulele::ukuleleState() const
{
    if (_isBroken)
        return UkuleleState::Broken;
    // Four strums share a phrase: _playNum 0 to 3 gives 0, 4 to 7 gives 1, and 12 to 15 gives 3.
    return static_cast<UkuleleState>(_playNum / 4);
}

ActiveObjectSelector* Ukulele::Looks()
{
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

void Ukulele::Fix()
{
    _isBroken = false;
    brokenNum = 0;
    if (ActiveObjectSelector* looks = Looks())
        looks->SelectObjectByIndex(LOOK_WHOLE);
}

void Ukulele::OnTouchBegan(engine::PointerEventData&)
{
    Strum();
}

void Ukulele::OnTouchEnter(engine::PointerEventData&)
{
    Strum();
}

void Ukulele::Strum()
{
    if (_isBroken)
        return;
    if (Count())
    {
        if (AudioManager* audio = AudioManager::Instance(); audio && brokenClip)
            audio->PlaySE(brokenClip);
        return;
    }
    PlayPhrase();
}

bool Ukulele::Count()
{
    // A gap of 0.2 counts as too fast but still moves the tune on, 0.5 only moves it on, and 1.0
    // or more sends it back to strum 0.
    const float d = elapsedSeconds - prevSoundSeconds;
    if (d < BROKEN_INTERVAL)
    {
        ++brokenNum;
        SetPlayNum(_playNum + 1);
    }
    else if (d < SUCCESS_INTERVAL)
        SetPlayNum(_playNum + 1);
    else
        SetPlayNum(0);
    prevSoundSeconds = elapsedSeconds;
    // Slower strums do not lower brokenNum, so fast ones add up across pauses until 5 > 4.
    if (brokenNum > BROKEN_RATE)
        _isBroken = true;
    return _isBroken;
}

void Ukulele::PlayPhrase()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    if (_soc)
        _soc->PlaySequence("playSound");
    const std::size_t phrase = static_cast<std::size_t>(_playNum / 4);
    if (AudioManager* audio = AudioManager::Instance(); audio && phrase < clips.size())
        audio->PlaySE(clips[phrase]);
}

void Ukulele::Update()
{
    elapsedSeconds += engine::Time::deltaTime();
    if (_isBroken)
        if (ActiveObjectSelector* looks = Looks())
            looks->SelectObjectByIndex(LOOK_BROKEN);
}
