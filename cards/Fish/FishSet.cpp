/*
 * Shows the fish's state by selecting a body pose, toggling the eyes and driving the pieces.
 * FishMain calls ShowResult for burst and vanish endings and ResetAll at the restart. Touches on
 * the face change the pose only while FishMain is playing, so they cannot replace an ending's
 * pose.
 */
#include "cards/Fish/FishSet.h"

#include "cards/Fish/FishMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxCallEvent.h"

ENGINE_DEFINE_TYPE(FishSet)

void FishSet::Describe(engine::TypeBuilder<FishSet>& type)
{
    type.Field("parts", &FishSet::parts)
        .Field("fin", &FishSet::fin)
        .Field("bodyAOS", &FishSet::bodyAOS)
        .Field("eyeGroup", &FishSet::eyeGroup)
        .Field("fishVoicePlayer", &FishSet::fishVoicePlayer)
        .Operation("OnTouchFace", &FishSet::OnTouchFace)
        .Operation("OnTouchFaceEnd", &FishSet::OnTouchFaceEnd);
}

void FishSet::Start()
{
    main = engine::FindObjectOfType<FishMain>();
}

void FishSet::ShowPose(int pose)
{
    if (bodyAOS)
        bodyAOS->SelectObjectByIndex(pose);
}

void FishSet::ResetAll()
{
    // Touches are ended first, so that the rest pose set below has the last word over any handler
    // that changes the pose.
    VyxCallEvent::ExecuteAll(VyxEventType::TouchEnd);
    for (const auto& part : parts)
        if (part)
            part->Reset();
    ShowPose(POSE_REST);
    if (eyeGroup)
        eyeGroup->SetActive(true);
}

void FishSet::ShowResult(int result)
{
    switch (result)
    {
    case 1:
        ShowPose(POSE_PULLED);
        break;
    case 3:
    case 4:
        // The eyes are a separate object and must be hidden for both endings; ResetAll brings them
        // back.
        ShowPose(result == 3 ? POSE_BURST : POSE_VANISHED);
        if (eyeGroup)
            eyeGroup->SetActive(false);
        for (const auto& part : parts)
            if (part)
            {
                // Result 3 pushes the pieces apart, and result 4 moves them out of the way.
                if (result == 3)
                    part->Force();
                else
                    part->Hide();
            }
        break;
    default:
        ShowPose(POSE_REST);
        break;
    }
}

void FishSet::OnTouchFace()
{
    if (!main || !main->isPlaying())
        return;
    ShowPose(POSE_FACE);
    if (fishVoicePlayer)
        fishVoicePlayer->PlayClip(true);
}

void FishSet::OnTouchFaceEnd()
{
    if (!main || !main->isPlaying())
        return;
    ShowPose(POSE_REST);
}
