/*
 * Passes a sequence name to the controller in soc, pressSO on press and normalSO on release; with
 * no controller set, neither does anything.
 */
#include "touch/vyx/VyxSeqObj.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxSeqObj)

void VyxSeqObj::Describe(engine::TypeBuilder<VyxSeqObj>& type)
{
    type.Field("soc", &VyxSeqObj::soc).Field("pressSO", &VyxSeqObj::pressSO).Field("normalSO", &VyxSeqObj::normalSO);
}

void VyxSeqObj::OnTouchBegan(engine::PointerEventData&)
{
    if (SequencialObjectController* controller = soc.Get())
        controller->PlaySequence(pressSO);
}

void VyxSeqObj::OnTouchEnd(engine::PointerEventData&)
{
    // Sent without checking whether the press sequence has finished.
    if (SequencialObjectController* controller = soc.Get())
        controller->PlaySequence(normalSO);
}
