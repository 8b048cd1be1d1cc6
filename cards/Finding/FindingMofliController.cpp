/*
 * Switches a character's pose objects on and off and reports taps on it. The indexed methods go
 * through SetShown and the group hides through HideAll, so both share one range and null check.
 * Awake starts with every pose hidden. Showing one pose does not hide another, so a caller
 * changing poses must also hide the old one. OnTouchEnded passes a tap to FindingMain through its
 * static instance.
 */
#include "cards/Finding/FindingMofliController.h"

#include "cards/Finding/FindingMain.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(FindingMofliController)

namespace
{
void SetShown(const std::vector<engine::Ref<engine::GameObject>>& poses, int index, bool shown)
{
    // An index outside the list is ignored: with two poses, both -1 and 2 return here. The sign
    // test also keeps a negative value from reaching the size_t cast below.
    if (index < 0 || index >= static_cast<int>(poses.size()))
        return;
    if (engine::GameObject* pose = poses[static_cast<std::size_t>(index)].Get())
        pose->SetActive(shown);
}

void HideAll(const std::vector<engine::Ref<engine::GameObject>>& poses)
{
    for (int i = 0; i < static_cast<int>(poses.size()); ++i)
        SetShown(poses, i, false);
}
} // namespace

void FindingMofliController::Describe(engine::TypeBuilder<FindingMofliController>& type)
{
    type.Field("found", &FindingMofliController::found)
        .Field("hide", &FindingMofliController::hide)
        .Field("runL", &FindingMofliController::runL)
        .Field("runR", &FindingMofliController::runR)
        .Field("setsumeiMofli", &FindingMofliController::setsumeiMofli)
        .Operation("ShowFound", &FindingMofliController::ShowFound)
        .Operation("HideFound", &FindingMofliController::HideFound)
        .Operation("ShowHideObj", &FindingMofliController::ShowHideObj)
        .Operation("HideHideObj", &FindingMofliController::HideHideObj)
        .Operation("ShowRunL", &FindingMofliController::ShowRunL)
        .Operation("HideRunL", &FindingMofliController::HideRunL)
        .Operation("ShowRunR", &FindingMofliController::ShowRunR)
        .Operation("HideRunR", &FindingMofliController::HideRunR)
        .Operation("HideRun", &FindingMofliController::HideRun)
        .Operation("ShowSetsumei", &FindingMofliController::ShowSetsumei)
        .Operation("HideSetsumei", &FindingMofliController::HideSetsumei)
        .Operation("SetPosition", &FindingMofliController::SetPosition)
        .Operation("OnTouchEnded", &FindingMofliController::OnTouchEnded);
}

void FindingMofliController::Awake()
{
    // Whatever state the pose objects had before, nothing is visible until a Show call follows.
    HideFound();
    HideRun();
    HideHideObj();
    HideSetsumei();
}

void FindingMofliController::ShowFound()
{
    if (found)
        found->SetActive(true);
}

void FindingMofliController::HideFound()
{
    if (found)
        found->SetActive(false);
}

void FindingMofliController::ShowHideObj(int index)
{
    SetShown(hide, index, true);
}

void FindingMofliController::HideHideObj()
{
    HideAll(hide);
}

void FindingMofliController::ShowRunL(int index)
{
    // Run poses are independent: ShowRunL(0) and then ShowRunL(1) leaves both active until
    // HideRunL(0) or HideRun is called.
    SetShown(runL, index, true);
}

void FindingMofliController::HideRunL(int index)
{
    SetShown(runL, index, false);
}

void FindingMofliController::ShowRunR(int index)
{
    SetShown(runR, index, true);
}

void FindingMofliController::HideRunR(int index)
{
    SetShown(runR, index, false);
}

void FindingMofliController::HideRun()
{
    HideAll(runL);
    HideAll(runR);
}

void FindingMofliController::ShowSetsumei()
{
    if (SequencialObjectController* setsumei = setsumeiMofli.Get())
    {
        // Awake left this object inactive, so it is activated before its sequence starts. A
        // repeated call asks for sequence 0 again.
        setsumei->GetGameObject().SetActive(true);
        setsumei->PlaySequence(0);
    }
}

void FindingMofliController::HideSetsumei()
{
    if (setsumeiMofli)
        setsumeiMofli->GetGameObject().SetActive(false);
}

void FindingMofliController::SetPosition(glm::vec3 pos)
{
    GetTransform().SetPosition(pos);
}

void FindingMofliController::OnTouchEnded(engine::PointerEventData*)
{
    // The event is not read, so it may be null. Neither the current pose nor an earlier find is
    // checked, so a second tap is reported too.
    if (FindingMain* main = FindingMain::Instance())
        main->FoundMofli();
}
