/*
 * Plays one sequence on touch and another on release, but ignores both while the mascot's state is
 * not NORMAL, because the mascot then drives the insect through PlaySequence itself.
 */
#include "cards/Loupe/LoupeBug.h"

#include "cards/Loupe/LoupeMofli.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LoupeBug)

void LoupeBug::Describe(engine::TypeBuilder<LoupeBug>& type)
{
    type.Operation("ChangeBugSeq", &LoupeBug::ChangeBugSeq);
}

void LoupeBug::PlaySequence(const char* name)
{
    if (!_seq)
        _seq = GetComponent<SequencialObjectController>();
    if (_seq)
        _seq->PlaySequence(name);
}

bool LoupeBug::MascotNormal()
{
    if (!_mofli)
        _mofli = engine::FindObjectOfType<LoupeMofli>();
    // Without a mascot the insect still answers touches.
    return !_mofli || _mofli->state == LoupeMofliState::NORMAL;
}

void LoupeBug::OnTouchBegan(engine::PointerEventData&)
{
    if (MascotNormal())
        PlaySequence(SEQ_MOVE);
}

void LoupeBug::OnTouchEnd(engine::PointerEventData&)
{
    if (MascotNormal())
        PlaySequence(SEQ_NORMAL);
}
