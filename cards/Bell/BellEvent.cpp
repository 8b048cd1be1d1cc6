/*
 * Registers the base event's switches and PlayEvent by name; being virtual, PlayEvent runs the
 * derived event's override.
 */
#include "cards/Bell/BellEvent.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BellEvent)

void BellEvent::Describe(engine::TypeBuilder<BellEvent>& type)
{
    type.Field("isPlaying", &BellEvent::isPlaying)
        .Field("enableChangeMofli", &BellEvent::enableChangeMofli)
        .Field("enableTouchBell", &BellEvent::enableTouchBell)
        .Operation("PlayEvent", &BellEvent::PlayEvent);
}
