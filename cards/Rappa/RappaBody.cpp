/*
 * Turns the tilt of the held trumpet into notes. Update reads the z angle, maps it to a zone and
 * passes a changed zone to RappaMain, which makes the sound and moves the mascot. The touch
 * handlers tell RappaMain when a drag begins and ends.
 */
#include "cards/Rappa/RappaBody.h"

#include "cards/Rappa/RappaMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(RappaBody)

void RappaBody::Describe(engine::TypeBuilder<RappaBody>&) {}

int RappaBody::NoteOfTilt(float degrees)
{
    // Angles above 180 count as negative tilt: 350 becomes -10, which gives note 1 instead of 4.
    if (degrees > 180.0f)
        degrees -= 360.0f;
    if (degrees < -18.0f)
        return 0;
    if (degrees < -8.0f)
        return 1;
    if (degrees < 8.0f)
        return 2;
    if (degrees < 18.0f)
        return 3;
    return 4;
}

void RappaBody::Start()
{
    main = engine::FindObjectOfType<RappaMain>();
    tsrs = GetComponent<VyxRotationSnap>();
}

void RappaBody::SetRotate(int soundID)
{
    if (tsrs)
        tsrs->SetTgtRotation(RappaMain::NoteRotation(soundID));
}

void RappaBody::Update()
{
    if (!IsGrabbed() || !main)
        return;
    const int note = NoteOfTilt(GetTransform().EulerAngles().z);
    if (note == prevSoundID)
        return;
    engine::Log::Info("soound:" + std::to_string(note));
    main->BlowRappa(note);
    prevSoundID = note;
}

void RappaBody::OnTouchBegan(engine::PointerEventData&)
{
    if (main)
        main->isDragging = true;
}

void RappaBody::OnTouchEnd(engine::PointerEventData&)
{
    if (main)
        main->RappaDragging(false);
    // No zone is -1, so the next grab sounds at once, even in the zone just left.
    prevSoundID = -1;
}
