/*
 * Turns the disc and derives the music's pitch from how far it turned since the last frame.
 * RecordMain sets IsPlaying and the speed, while the tone arm's IsPlaying decides whether sound
 * may run at all. A held disc is not turned here, but its movement is still followed, which makes
 * scratching work.
 */
#include "cards/Record/RecordBig.h"

#include "cards/Record/RecordBar.h"
#include "cards/Record/RecordMain.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

ENGINE_DEFINE_TYPE(RecordBig)

namespace
{
constexpr float MIDDLE_STEP = 6.0f; // degrees a frame that play at pitch 1
}

void RecordBig::Describe(engine::TypeBuilder<RecordBig>& type)
{
    type.Field("body", &RecordBig::body).Field("audioClip", &RecordBig::audioClip);
}

void RecordBig::Reset()
{
    if (engine::Rigidbody2D* disc = body.Get())
        disc->SetRotation(0.0f);
    // Without this the jump back to 0 would count as a turn: from -600 it would give a pitch of
    // 100.
    prevRotaion = NO_ROTATION;
}

float RecordBig::CurrentRotation() const
{
    const engine::Rigidbody2D* disc = body.Get();
    return disc ? disc->Rotation() : 0.0f;
}

void RecordBig::Update()
{
    engine::Rigidbody2D* disc = body.Get();
    if (IsPlaying && !grapped && disc)
        disc->SetRotation(disc->Rotation() + RotationSpeed);
    const int frame = flameCounter;
    flameCounter = frame >= FRAME_CYCLE ? 0 : frame + 1;
    RecordMain* main = RecordMain::Instance.Get();
    if (!main)
        return;
    const RecordBar* bar = RecordBar::Instance.Get();
    if (!bar || !bar->IsPlaying)
    {
        if (main->IsPlaying())
            main->PauseRecord();
        return;
    }
    if (!IsPlaying)
        return;
    FollowTurn(CurrentRotation(), frame);
}

void RecordBig::FollowTurn(float rotation, int frame)
{
    RecordMain& main = *RecordMain::Instance;
    // The first frame after a reset has nothing to compare with and only stores the rotation.
    if (prevRotaion > NO_ROTATION)
    {
        const float d = rotation - prevRotaion;
        if (!main.IsPlaying())
            main.PlayRecord();
        // A turn of -6 gives pitch 1, -12 gives 2, and a disc held still gives 0.
        main.SetPitch(std::abs(d) / MIDDLE_STEP);
        // Pitch has no sign, so backward turning is imitated by a jump back on one frame in 17.
        if (d > 0.0f && frame >= FRAME_CYCLE)
            main.OffsetAudioPosition(JUMP_BACK);
    }
    prevRotaion = rotation;
}

void RecordBig::OnTouchBegan(engine::PointerEventData& eventData)
{
    grapped = true;
    VyxBehaviour::OnTouchBegan(eventData);
}

void RecordBig::OnTouchEnd(engine::PointerEventData& eventData)
{
    grapped = false;
    VyxBehaviour::OnTouchEnd(eventData);
}
