/*
 * Turns touches on the mascot into pulls and shows the result as its pose. A touch asks FishMain
 * for a result; releasing it returns mascot and fish to rest, but only while the game is still
 * playing.
 */
#include "cards/Fish/FishMofli.h"

#include "cards/Fish/FishMain.h"
#include "cards/Fish/FishSet.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(FishMofli)

void FishMofli::Describe(engine::TypeBuilder<FishMofli>&) {}

void FishMofli::Start()
{
    main = engine::FindObjectOfType<FishMain>();
    aos = GetComponent<ActiveObjectSelector>();
}

void FishMofli::ShowPose(int pose)
{
    if (aos)
        aos->SelectObjectByIndex(pose);
}

void FishMofli::Reset()
{
    ShowPose(0);
}

void FishMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (!main || !main->isPlaying())
        return;
    const int result = main->CheckResult();
    engine::Log::Info("result" + std::to_string(result));
    // After an ending, isPlaying() is already false, so OnTouchEnd leaves this pose up until
    // Reset.
    ShowPose(result);
}

void FishMofli::OnTouchEnd(engine::PointerEventData&)
{
    if (!main || !main->isPlaying())
        return;
    ShowPose(0);
    if (main->fishSet)
        main->fishSet->ShowPose(FishSet::POSE_REST);
}
