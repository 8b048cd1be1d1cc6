/*
 * Polls the controller found in Start and destroys the whole object when isPlaying is false. A
 * paused sequence keeps isPlaying set, so pausing does not remove the object.
 */
#include "touch/sequence/SequenceToDeath.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(SequenceToDeath)

void SequenceToDeath::Describe(engine::TypeBuilder<SequenceToDeath>&) {}

void SequenceToDeath::Start()
{
    soc = GetComponent<SequencialObjectController>();
    if (!soc)
        engine::Log::Error("SequenceToDeath on " + Name() + ": no SequencialObjectController on the object");
}

void SequenceToDeath::Update()
{
    if (soc && !soc->isPlaying)
        engine::Destroy(GetGameObject());
}
