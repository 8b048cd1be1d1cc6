/*
 * Runs the mascot's moods as a small state machine that picks poses and plays sequences. Hits
 * toggle between rest and surprise, Kurakura makes it dizzy, and Falldown starts a fall that
 * WatchFall finishes over later physics steps. Falldown leaves the state alone, so the mascot
 * stays dizzy until a hit or SetState changes it.
 */
#include "cards/Tambourine/TambourineMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(TambourineMofli)

void TambourineMofli::Describe(engine::TypeBuilder<TambourineMofli>& type)
{
    type.Field("piyoSE", &TambourineMofli::piyoSE)
        .Field("koteSE", &TambourineMofli::koteSE)
        .Operation("Kurakura", &TambourineMofli::Kurakura)
        .Operation("Falldown", &TambourineMofli::Falldown);
}

ActiveObjectSelector* TambourineMofli::Poses()
{
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

SequencialObjectController* TambourineMofli::Sequences()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    return _soc.Get();
}

void TambourineMofli::OnTapTambourine()
{
    ActiveObjectSelector* poses = Poses();
    if (_state == TambourineMofliState::BASE)
    {
        _state = TambourineMofliState::SURPRISE;
        // The startled poses lie between the resting one and the dizzy one at the end.
        const int count = poses ? static_cast<int>(poses->objArray.size()) : 0;
        // At least three poses are needed for one to lie between the ends. The upper bound is
        // exclusive: six poses give Range(1, 5), so 1 to 4.
        if (poses && count >= 3)
            poses->SelectObjectByIndex(engine::Random::Range(1, count - 1));
        return;
    }
    // Reached from surprise and from dizziness alike, so a hit also calms a dizzy mascot.
    _state = TambourineMofliState::BASE;
    if (poses)
        poses->SelectObjectByIndex(POSE_BASE);
}

void TambourineMofli::Kurakura()
{
    _state = TambourineMofliState::KURAKURA;
    if (ActiveObjectSelector* poses = Poses())
        poses->SelectObjectByIndex(POSE_DIZZY);
    if (SequencialObjectController* soc = Sequences())
        soc->PlaySequence("kurakura");
}

void TambourineMofli::Falldown()
{
    // The sequence must start before WatchFall, which gives up at once if nothing is playing.
    if (SequencialObjectController* soc = Sequences())
        soc->PlaySequence("piyo");
    if (AudioManager* audio = AudioManager::Instance(); audio && piyoSE)
        audio->PlaySE(piyoSE);
    StartRoutine(WatchFall());
}

engine::Routine TambourineMofli::WatchFall()
{
    SequencialObjectController* soc = Sequences();
    if (!soc || !soc->isPlaying)
        co_return;
    do
        co_await engine::WaitPhysicsStep{};
    while (soc->isPlaying);
    // A hit during the sway has put the state back to BASE, and the mascot must then not topple.
    if (_state != TambourineMofliState::KURAKURA)
        co_return;
    soc->PlaySequence("kote");
    if (AudioManager* audio = AudioManager::Instance(); audio && koteSE)
        audio->PlaySE(koteSE);
}
