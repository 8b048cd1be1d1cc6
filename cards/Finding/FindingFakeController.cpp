/*
 * Switches a decoy between three looks: hidden, animated and plain. FindingMain drives them: it
 * calls Init to reset a decoy and, after a tap that counts, shows the sequence while a voice plays
 * and then the default object. OnTouchEnd reports the tap, and isFound holds back repeats until
 * Init or the end of that routine clears it.
 */
#include "cards/Finding/FindingFakeController.h"

#include "cards/Finding/FindingMain.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(FindingFakeController)

void FindingFakeController::Describe(engine::TypeBuilder<FindingFakeController>& type)
{
    type.Field("defObject", &FindingFakeController::defObject)
        .Field("hideObject", &FindingFakeController::hideObject)
        .Field("soc", &FindingFakeController::soc)
        .Field("isFound", &FindingFakeController::isFound)
        .Operation("Init", &FindingFakeController::Init)
        .Operation("ShowDefaultObject", &FindingFakeController::ShowDefaultObject)
        .Operation("HideDefaultObject", &FindingFakeController::HideDefaultObject)
        .Operation("ShowHideObject", &FindingFakeController::ShowHideObject)
        .Operation("HideHideObject", &FindingFakeController::HideHideObject)
        .Operation("ShowSequenceObject", &FindingFakeController::ShowSequenceObject)
        .Operation("HideSequenceObject", &FindingFakeController::HideSequenceObject)
        .Operation("StopSequence", &FindingFakeController::StopSequence)
        .Operation("OnTouchEnd", &FindingFakeController::OnTouchEnd);
}

void FindingFakeController::Init()
{
    // Resets the looks and the tap flag but not the decoy's own active state, which FindingMain
    // sets separately.
    ShowHideObject();
    HideSequenceObject();
    HideDefaultObject();
    isFound = false;
}

// This and the helpers below switch one object and leave the other looks alone, so the caller must
// hide the old look itself. An unset reference is skipped.
void FindingFakeController::ShowDefaultObject()
{
    if (defObject)
        defObject->SetActive(true);
}

void FindingFakeController::HideDefaultObject()
{
    if (defObject)
        defObject->SetActive(false);
}

void FindingFakeController::ShowHideObject()
{
    if (hideObject)
        hideObject->SetActive(true);
}

void FindingFakeController::HideHideObject()
{
    if (hideObject)
        hideObject->SetActive(false);
}

void FindingFakeController::ShowSequenceObject()
{
    if (SequencialObjectController* sequence = soc.Get())
    {
        // HideSequenceObject leaves the object inactive, so it is activated before its first
        // sequence is started.
        sequence->GetGameObject().SetActive(true);
        sequence->PlaySequence(0);
    }
}

void FindingFakeController::HideSequenceObject()
{
    if (soc)
        soc->GetGameObject().SetActive(false);
}

void FindingFakeController::StopSequence()
{
    if (soc)
        soc->isPause = false;
}

void FindingFakeController::OnTouchEnd(engine::PointerEventData*)
{
    if (isFound)
        return;
    // Set before the report, so a second tap is dropped while the found routine is still running.
    isFound = true;
    if (FindingMain* main = FindingMain::Instance())
        main->FoundFake(this);
}
