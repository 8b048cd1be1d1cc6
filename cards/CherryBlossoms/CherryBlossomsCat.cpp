/*
 * Connects the shared falling-cat motion to this card. The constructor hands the motion this
 * component's fields and sets two callbacks: on landing the mascot is startled, and at the end of
 * the run the controller clears the fallen object and the mascot is reset. Play, Reset and
 * TouchBegan pass straight through to the motion.
 */
#include "cards/CherryBlossoms/CherryBlossomsCat.h"

#include "cards/CherryBlossoms/CherryBlossomsMain.h"
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CherryBlossomsCat)

void CherryBlossomsCat::Describe(engine::TypeBuilder<CherryBlossomsCat>& type)
{
    type.Field("fallPos", &CherryBlossomsCat::fallPos)
        .Field("leftEnd", &CherryBlossomsCat::leftEnd)
        .Field("rightEnd", &CherryBlossomsCat::rightEnd)
        .Field("activeObjectSelector", &CherryBlossomsCat::activeObjectSelector)
        .Field("crySE", &CherryBlossomsCat::crySE)
        .Field("runSpeed", &CherryBlossomsCat::runSpeed)
        .Operation("Play", &CherryBlossomsCat::Play)
        .Operation("Reset", &CherryBlossomsCat::Reset)
        .Operation("TouchBegan", &CherryBlossomsCat::TouchBegan);
}

// Members are built in the order they are declared, so _cat has to stay declared after the fields
// it is given here. They hold only their initial values at this point; Awake fills several of them
// later.
CherryBlossomsCat::CherryBlossomsCat()
    : _cat(*this, {easerMove, defPos, fallPos, leftEnd, rightEnd, activeObjectSelector, sequencialObjectController,
                   crySE, runSpeed, state})
{
    _cat.onLanded = []
    {
        if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
            mofli->BeSurprisedByCat();
    };
    _cat.onRunEnded = []
    {
        // This leads back into Reset on the object the selector holds, so _cat.Reset can run while
        // this callback is still being executed.
        if (CherryBlossomsMain* main = CherryBlossomsMain::Instance())
            main->ResetCurFallObj();
        if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
            mofli->Reset();
    };
}

void CherryBlossomsCat::Awake()
{
    easerMove.Reset(GetComponent<EaserMove>());
    defPos = GetTransform().Position();
    sequencialObjectController.Reset(GetComponentInChildren<SequencialObjectController>(true));
    // A selector that is already set is kept; the one on this object is only a fallback.
    if (!activeObjectSelector)
        activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
}

void CherryBlossomsCat::Play()
{
    _cat.Play();
    // PlayFallObj drops nothing unless the mascot's state is DEFAULT, so this also keeps a second
    // object from following.
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->state = CherryBlossomsMofliState::SURPRISE;
}

void CherryBlossomsCat::Reset()
{
    _cat.Reset();
}

void CherryBlossomsCat::TouchBegan()
{
    _cat.TouchBegan();
}
