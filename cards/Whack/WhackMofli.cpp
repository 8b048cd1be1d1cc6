/*
 * Drives a Mofli as a state machine whose steps are routines waiting for sequences to end.
 * NextStatePlay picks pop-up, peek or hide; the first two go through PlayNextSeq, which plays a
 * second sequence and hands over to CheckEndSeq, while hiding goes there directly, and CheckEndSeq
 * returns to NextStatePlay. A tap on a popped-up Mofli leaves this loop through Hit, and Down
 * reports to WhackMain. States are entered through Show, which sets the state and selects the look
 * together, so OnTouchBegan can decide by the state alone.
 */
#include "cards/Whack/WhackMofli.h"

#include "cards/Whack/WhackMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(WhackMofli)

void WhackMofli::Describe(engine::TypeBuilder<WhackMofli>& type)
{
    type.Field("state", &WhackMofli::state)
        .Field("appearSE", &WhackMofli::appearSE)
        .Field("hitSE", &WhackMofli::hitSE)
        .Field("missSE", &WhackMofli::missSE)
        .Field("downSE", &WhackMofli::downSE)
        .Field("hideSE", &WhackMofli::hideSE)
        .Field("watchSE", &WhackMofli::watchSE)
        .Field("waitTime", &WhackMofli::waitTime)
        .Operation("NextStatePlay", &WhackMofli::NextStatePlay)
        .Operation("Appear", &WhackMofli::Appear)
        .Operation("Watch", &WhackMofli::Watch)
        .Operation("Hide", &WhackMofli::Hide)
        .Operation("Hit", &WhackMofli::Hit)
        .Operation("Clear", &WhackMofli::Clear);
}

namespace
{

int SequenceCount(const SequencialObjectController* soc)
{
    return soc ? static_cast<int>(soc->seqObjList.size()) : 0;
}

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

} // namespace

ActiveObjectSelector* WhackMofli::aos()
{
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

WhackMain* WhackMofli::main()
{
    if (!_main)
        _main = engine::FindObjectOfType<WhackMain>();
    return _main.Get();
}

// Gives null when the selector or the slot is missing. Callers then skip playback but still start
// their routines, so the cycle goes on without that look.
SequencialObjectController* WhackMofli::Player(WhackMofliState look)
{
    ActiveObjectSelector* looks = aos();
    const auto index = static_cast<std::size_t>(look);
    if (!looks || index >= looks->objArray.size() || !looks->objArray[index])
        return nullptr;
    return looks->objArray[index]->GetComponent<SequencialObjectController>();
}

// A look without the sequences its state plays would leave the Mofli stuck or silent, so it is named up front.
void WhackMofli::Awake()
{
    std::string problem;
    // Pop-ups fill the first half of the list and their ways back the second half in the same
    // order, hence an even count of at least two.
    const int popUps = SequenceCount(Player(WhackMofliState::APPEAR));
    if (popUps < 2 || popUps % 2 != 0)
        problem = "the APPEAR look holds " + std::to_string(popUps) + " sequences, not pop-ups and their ways back";
    const SequencialObjectController* watch = Player(WhackMofliState::WATCH);
    if (!watch || !const_cast<SequencialObjectController*>(watch)->GetSequencialObject("watch"))
        problem += std::string(problem.empty() ? "" : "; ") + "the WATCH look has no \"watch\"";
    if (!problem.empty())
        engine::Log::Error("WhackMofli " + GetGameObject().Name() + ": " + problem);
}

SequencialObjectController* WhackMofli::Show(WhackMofliState next, const std::shared_ptr<engine::AudioClip>& clip)
{
    state = next;
    if (clip)
        PlayOnce(clip);
    if (ActiveObjectSelector* looks = aos())
        looks->SelectObjectByIndex(static_cast<int>(next));
    return Player(next);
}

void WhackMofli::NextStatePlay()
{
    switch (engine::Random::Range(0, 3))
    {
    case 0:
        Appear();
        break;
    case 1:
        Watch();
        break;
    default:
        Hide();
        break;
    }
}

void WhackMofli::Appear()
{
    SequencialObjectController* soc = Show(WhackMofliState::APPEAR, appearSE);
    // With six sequences k is 0, 1 or 2, and PlayNextSeq later adds 3 to reach the matching way
    // back.
    const int k = engine::Random::Range(0, SequenceCount(soc) / 2);
    if (soc)
        soc->PlaySequence(k);
    StartRoutine(CYCLE_ROUTINES[0], PlayNextSeq(soc, k));
}

void WhackMofli::Watch()
{
    SequencialObjectController* soc = Show(WhackMofliState::WATCH, watchSE);
    if (soc)
        soc->PlaySequence("watch");
    // Index 0 makes PlayNextSeq play sequence 1 in a list of two, or sequence 0 again in a list of
    // one.
    StartRoutine(CYCLE_ROUTINES[0], PlayNextSeq(soc, 0));
}

void WhackMofli::Hide()
{
    SequencialObjectController* soc = Show(WhackMofliState::HIDE, hideSE);
    if (soc)
        soc->PlaySequence("hide");
    // Hiding has no second sequence, so it skips PlayNextSeq and its waitTime.
    StartRoutine(CYCLE_ROUTINES[1], CheckEndSeq(soc));
}

void WhackMofli::StopCycle()
{
    for (const char* name : CYCLE_ROUTINES)
        StopRoutine(name);
}

void WhackMofli::Hit()
{
    // A routine left waiting would reach NextStatePlay and bring the knocked-down Mofli back into
    // the cycle.
    StopCycle();
    SequencialObjectController* soc = Show(WhackMofliState::HIT, hitSE);
    if (soc)
        soc->PlaySequence("hit");
    // This name is not among CYCLE_ROUTINES, so StopCycle does not end the fall.
    StartRoutine("Down", Down(soc));
}

void WhackMofli::Clear()
{
    // No clip here, because WhackMain plays one fanfare for all the holes. No routine follows
    // either, so the Mofli stays in this state until the next game.
    SequencialObjectController* soc = Show(WhackMofliState::CLEAR, nullptr);
    if (soc)
        soc->PlaySequence("clear");
}

engine::Routine WhackMofli::PlayNextSeq(engine::Ref<SequencialObjectController> soc, int index)
{
    // The wait comes before the first test, giving a sequence just requested one physics step to
    // start. Without a player the loop ends after that step.
    do
        co_await engine::WaitPhysicsStep{};
    while (soc && soc->isPlaying);
    // The state is still APPEAR during this pause and the way back, so a popped-up Mofli can be
    // hit until the next state is chosen.
    co_await engine::WaitSeconds(waitTime);
    if (soc)
        soc->PlaySequence(index + SequenceCount(soc.Get()) / 2);
    StartRoutine(CYCLE_ROUTINES[1], CheckEndSeq(soc));
}

engine::Routine WhackMofli::CheckEndSeq(engine::Ref<SequencialObjectController> soc)
{
    do
        co_await engine::WaitPhysicsStep{};
    while (soc && soc->isPlaying);
    NextStatePlay();
}

engine::Routine WhackMofli::Down(engine::Ref<SequencialObjectController> soc)
{
    do
        co_await engine::WaitPhysicsStep{};
    while (soc && soc->isPlaying);
    PlayOnce(downSE);
    if (soc)
        soc->PlaySequence("down");
    // Reported as the fall starts, not when it ends: if this completes the count, Clear replaces
    // the fall with the clear look at once.
    if (WhackMain* game = main())
        game->CheckClear();
}

void WhackMofli::OnTouchBegan(engine::PointerEventData&)
{
    switch (state)
    {
    // Only this state leads to Hit, which leaves it immediately, so more taps cannot count the
    // same Mofli twice.
    case WhackMofliState::APPEAR:
        Hit();
        break;
    case WhackMofliState::WATCH:
    case WhackMofliState::HIDE:
        PlayOnce(missSE);
        break;
    case WhackMofliState::HIT:
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayGeneralSE();
        break;
    case WhackMofliState::CLEAR:
        if (WhackMain* game = main())
            game->Reset();
        break;
    }
}
