/*
 * Runs the falling cat as a bell event, leaving the motion itself to the CherryBlossomsFallingCat
 * member. The constructor hands that helper this object's fields, Awake finds the components and
 * the resting position, and PlayEvent resets and starts it. Taps are passed straight on. isPlaying
 * stays true until the helper reports the end of the run.
 */
#include "cards/Bell/BellCatFallEvent.h"

#include "cards/Bell/BellMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(BellCatFallEvent)

void BellCatFallEvent::Describe(engine::TypeBuilder<BellCatFallEvent>& type)
{
    type.Field("fallPos", &BellCatFallEvent::fallPos)
        .Field("leftEnd", &BellCatFallEvent::leftEnd)
        .Field("rightEnd", &BellCatFallEvent::rightEnd)
        .Field("activeObjectSelector", &BellCatFallEvent::activeObjectSelector)
        .Field("crySE", &BellCatFallEvent::crySE)
        .Field("runSpeed", &BellCatFallEvent::runSpeed)
        .Field("nareClips", &BellCatFallEvent::nareClips)
        .Operation("TouchBegan", &BellCatFallEvent::TouchBegan);
}

// _cat is declared after all the fields passed to it, so they are constructed before it is.
BellCatFallEvent::BellCatFallEvent()
    : _cat(*this, {easerMove, defPos, fallPos, leftEnd, rightEnd, activeObjectSelector, sequencialObjectController,
                   crySE, runSpeed, state})
{
    _cat.onRunEnded = [this] { isPlaying = false; };
}

void BellCatFallEvent::Awake()
{
    easerMove.Reset(GetComponent<EaserMove>());
    defPos = GetTransform().Position();
    sequencialObjectController.Reset(GetComponentInChildren<SequencialObjectController>(true));
    // A selector that is already assigned is kept; only an empty one is looked up on this object.
    if (!activeObjectSelector)
        activeObjectSelector.Reset(GetComponent<ActiveObjectSelector>());
}

void BellCatFallEvent::PlayEvent()
{
    _cat.Reset();
    // Set before Play, so an end reported during that call would not be overwritten.
    isPlaying = true;
    if (BellMain* main = BellMain::Instance())
        main->ChangeMofli(BellMain::MofliType::ODOROKU);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(nareClips);
    _cat.Play();
}

void BellCatFallEvent::TouchBegan()
{
    _cat.TouchBegan();
}
