/*
 * Play starts one routine that takes the caterpillar through its whole visit: drop, startle the
 * mascot, wriggle, climb, then reset through the controller. Each stage waits for the tween or the
 * frame player to finish, and the references are fetched again after a wait. LateUpdate draws the
 * thread independently of that routine, so it follows the caterpillar in every stage. The
 * component and the caterpillar it moves may be different objects.
 */
#include "cards/CherryBlossoms/CherryBlossomsCaterpillar.h"

#include "cards/CherryBlossoms/CherryBlossomsMain.h"
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Log.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CherryBlossomsCaterpillar)

void CherryBlossomsCaterpillar::Describe(engine::TypeBuilder<CherryBlossomsCaterpillar>& type)
{
    type.Field("catepillarObj", &CherryBlossomsCaterpillar::catepillarObj)
        .Field("fallPos", &CherryBlossomsCaterpillar::fallPos)
        .Field("emitter", &CherryBlossomsCaterpillar::emitter)
        .Field("clip", &CherryBlossomsCaterpillar::clip)
        .Operation("Play", &CherryBlossomsCaterpillar::Play)
        .Operation("Reset", &CherryBlossomsCaterpillar::Reset);
}

void CherryBlossomsCaterpillar::Awake()
{
    lineRenderer.Reset(GetComponent<engine::LineRenderer>());
    // One point for the top of the thread and one for the caterpillar; LateUpdate writes indices 0
    // and 1.
    if (lineRenderer)
        lineRenderer->SetPositionCount(2);
    engine::GameObject* caterpillar = catepillarObj.Get();
    if (!caterpillar)
    {
        engine::Log::Warning(GetGameObject().Path() + ": the caterpillar component has no caterpillar object");
        return;
    }
    easerMove.Reset(caterpillar->GetComponent<EaserMove>());
    sequencialObjectController.Reset(caterpillar->GetComponent<SequencialObjectController>());
    defPos = caterpillar->GetTransform().Position();
}

void CherryBlossomsCaterpillar::LateUpdate()
{
    engine::LineRenderer* thread = lineRenderer.Get();
    if (!thread || !emitter || !catepillarObj)
        return;
    // Done in LateUpdate so that movement made during this frame's Update is already included and
    // the thread's end does not trail behind.
    thread->SetPosition(0, emitter->GetTransform().Position());
    thread->SetPosition(1, catepillarObj->GetTransform().Position());
}

void CherryBlossomsCaterpillar::Play()
{
    // An earlier run left alive would go on to reset the controller and the mascot in the middle
    // of the new one.
    StopRoutine(_routine);
    _routine = StartRoutine(PlayRoutine());
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->state = CherryBlossomsMofliState::SURPRISE;
}

engine::Routine CherryBlossomsCaterpillar::PlayRoutine()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    EaserMove* move = easerMove.Get();
    if (!move)
        co_return;
    // Used for both the drop and the climb. It holds the Ref, so it turns false when the tween is
    // gone and the wait cannot hang on it.
    const auto moving = [move = easerMove] { return move && move->isMoving; };
    move->_ease = EaserEase::CherryBlosAnimalFall;
    move->EaseMove(fallPos, DROP_SECONDS);
    co_await engine::WaitWhile{moving};

    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->BeSurprisedByCaterpillar();
    // Without a frame player there is no wriggle to wait for and the climb follows at once.
    if (SequencialObjectController* frames = sequencialObjectController.Get())
    {
        frames->PlaySequence(SEQUENCE_DROPPED);
        const auto wriggling = [frames = sequencialObjectController] { return frames && frames->isPlaying; };
        co_await engine::WaitWhile{wriggling};
    }

    // Fetched anew because the waits above span many frames; the raw pointer from the start of the
    // routine may no longer be valid.
    if (EaserMove* back = easerMove.Get())
    {
        back->_ease = EaserEase::Flat;
        back->EaseMove(defPos, CLIMB_SECONDS);
    }
    co_await engine::WaitWhile{moving};
    // ResetCurFallObj calls Reset on the object shown, normally this one, which stops the very
    // routine running here. No co_await should be put between this call and the end, or what
    // follows it may not be reached.
    if (CherryBlossomsMain* main = CherryBlossomsMain::Instance())
        main->ResetCurFallObj();
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->Reset();
}

void CherryBlossomsCaterpillar::Reset()
{
    // This moves the component's own object, which may be the caterpillar's parent and carry it
    // along; the caterpillar's position is therefore set separately afterwards.
    GetTransform().SetPosition(defPos);
    StopRoutine(_routine);
    _routine = {};
    // Stopped in mid-drop, the caterpillar would otherwise stay down (or finish its drop) after the reset.
    if (EaserMove* move = easerMove.Get())
    {
        move->Stop();
        move->GetTransform().SetPosition(defPos);
    }
    if (SequencialObjectController* frames = sequencialObjectController.Get())
        frames->PlaySequence(SEQUENCE_REST);
}
