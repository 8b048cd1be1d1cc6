/*
 * Turns a touch into a change of mode and sound events into a look.
 */
#include "cards/Ocarina/OcarinaMofli.h"

#include "cards/Ocarina/OcarinaMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OcarinaMofli)

void OcarinaMofli::Describe(engine::TypeBuilder<OcarinaMofli>&) {}

void OcarinaMofli::OnTouchBegan(engine::PointerEventData&)
{
    // The controller is looked up on the first touch and then kept.
    if (!_main)
        _main = engine::FindObjectOfType<OcarinaMain>();
    if (OcarinaMain* main = _main.Get())
        main->ChangeNextState();
}

void OcarinaMofli::OnOcarinaSoundOrStop(OcarinaState, OcarinaSoundState soundState)
{
    if (!_looks)
        _looks = GetComponent<ActiveObjectSelector>();
    // The other character's voice also gives the idle look, so only one of the two appears to
    // speak.
    if (ActiveObjectSelector* looks = _looks.Get())
        looks->SelectObjectByIndex(soundState == OcarinaSoundState::SoundFromMofli ? LOOK_SPEAKING : LOOK_IDLE);
}
