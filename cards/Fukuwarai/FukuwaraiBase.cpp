/*
 * Switches a face's press effect on or off and forwards touches on a finished face to
 * FukuwaraiMain.
 */
#include "cards/Fukuwarai/FukuwaraiBase.h"

#include "cards/Fukuwarai/FukuwaraiMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxScaleBegin.h"

ENGINE_DEFINE_TYPE(FukuwaraiBase)

void FukuwaraiBase::Describe(engine::TypeBuilder<FukuwaraiBase>& type)
{
    type.Operation("EnableScaleSnap", &FukuwaraiBase::EnableScaleSnap);
}

void FukuwaraiBase::Start()
{
    // A reference that is already set is kept.
    if (!scaleBegin)
        scaleBegin.Reset(GetComponent<VyxScaleBegin>());
}

void FukuwaraiBase::EnableScaleSnap(bool enable)
{
    if (VyxScaleBegin* pop = scaleBegin.Get())
        pop->SetEnabled(enable);
}

void FukuwaraiBase::OnTouchBegan(engine::PointerEventData&)
{
    FukuwaraiMain* main = FukuwaraiMain::Instance();
    // NextGame itself ignores the touch until the reset delay has passed.
    if (main && main->CurrentState() == FukuwaraiMain::State::Complete)
        main->NextGame();
}
