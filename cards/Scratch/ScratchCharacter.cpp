/*
 * Finds the character's sequence player and passes pose names on to it; Setup comes first, since
 * it fetches that player and starts the idle pose.
 */
#include "cards/Scratch/ScratchCharacter.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ScratchCharacter)

void ScratchCharacter::Describe(engine::TypeBuilder<ScratchCharacter>& type)
{
    type.Field("_characterType", &ScratchCharacter::_characterType)
        .Field("_soc", &ScratchCharacter::_soc)
        .Operation("Setup", &ScratchCharacter::Setup)
        .Operation("PlaySequence", &ScratchCharacter::PlaySequence);
}

void ScratchCharacter::Setup()
{
    // Replaces whatever _soc held before. If the object has no such component, the reference is
    // empty and later PlaySequence calls do nothing.
    _soc.Reset(GetComponent<SequencialObjectController>());
    PlaySequence("idle");
}

void ScratchCharacter::PlaySequence(const std::string& name)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(name);
}
