/*
 * Forwards a ball's collisions to SballMain, which judges how hard they were and calls
 * RecieveFeedBack on both balls of a hard one. Only the mascot's ball answers, with a random face
 * and a spoken clip. Start finds the main and fits the drag box to the ball.
 */
#include "cards/Sball/SballBody.h"

#include "cards/Sball/SballCommon.h"
#include "cards/Sball/SballMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxDragableLimited.h"

ENGINE_DEFINE_TYPE(SballBody)

void SballBody::Describe(engine::TypeBuilder<SballBody>& type)
{
    type.Field("isMofli", &SballBody::isMofli)
        .Field("clipsJP", &SballBody::clipsJP)
        .Field("clipsEN", &SballBody::clipsEN)
        .Field("clipsCN", &SballBody::clipsCN)
        .Operation("RecieveFeedBack", &SballBody::RecieveFeedBack)
        .Operation("PlaySound", &SballBody::PlaySound)
        .Operation("SetClip", &SballBody::SetClip);
}

void SballBody::Start()
{
    main = engine::FindObjectOfType<SballMain>();
    if (isMofli)
        aos = GetComponent<ActiveObjectSelector>();
    if (VyxDragableLimited* drag = GetComponent<VyxDragableLimited>())
        drag->limitDistance = SballCommon::DragLimit(GetComponent<engine::CircleCollider2D>());
}

void SballBody::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // Until Start has found the main, reports are dropped here.
    if (SballMain* m = main.Get())
        m->OnCollided(collision);
}

void SballBody::RecieveFeedBack()
{
    // Both balls of a hard hit get this call, so ordinary ones leave at once.
    if (!isMofli)
        return;
    if (ActiveObjectSelector* faces = aos.Get())
        faces->SelectObjectRandom();
    PlaySound();
}

void SballBody::PlaySound()
{
    // The language is looked up at each call, so a change takes effect with the next sound.
    clips = SballCommon::LanguageClips(clipsJP, clipsEN, clipsCN);
    curClip = SballCommon::Speak(clips);
}
