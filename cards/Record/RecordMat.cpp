/*
 * Hides the mat when it is touched and tells RecordMain.
 */
#include "cards/Record/RecordMat.h"

#include "cards/Record/RecordMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RecordMat)

void RecordMat::Describe(engine::TypeBuilder<RecordMat>&) {}

void RecordMat::OnTouchBegan(engine::PointerEventData& eventData)
{
    GetGameObject().SetActive(false);
    if (RecordMain* main = RecordMain::Instance.Get())
    {
        // Must precede SetRecord, which reads this flag to choose the donut.
        main->IsMatOff = true;
        main->SetRecord(nullptr);
    }
    VyxBehaviour::OnTouchBegan(eventData);
}
