/*
 * Passes presses and releases on to the ocarina, which is found on first use.
 */
#include "cards/Ocarina/OcarinaHole.h"

#include "cards/Ocarina/OcarinaBody.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OcarinaHole)

void OcarinaHole::Describe(engine::TypeBuilder<OcarinaHole>& type)
{
    type.Field("holeIndex", &OcarinaHole::holeIndex);
}

OcarinaBody* OcarinaHole::Body()
{
    if (!_body)
        _body = engine::FindObjectOfType<OcarinaBody>();
    return _body.Get();
}

void OcarinaHole::OnTouchBegan(engine::PointerEventData&)
{
    // Set before the call, because the normal mode rebuilds its mask from these flags; set later,
    // a lone press would read as 0 and stop the sound.
    isPush = true;
    if (OcarinaBody* body = Body())
        body->SoundStartOrStop(holeIndex, true);
}

void OcarinaHole::OnTouchEnd(engine::PointerEventData&)
{
    isPush = false;
    if (OcarinaBody* body = Body())
        body->SoundStartOrStop(holeIndex, false);
}
