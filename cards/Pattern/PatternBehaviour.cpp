/*
 * Reports its track and figure to the controller whenever it is enabled, so showing the object is
 * what triggers the voice.
 */
#include "cards/Pattern/PatternBehaviour.h"

#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(PatternBehaviour)

void PatternBehaviour::Describe(engine::TypeBuilder<PatternBehaviour>& type)
{
    type.Field("id", &PatternBehaviour::id)
        .Field("type", &PatternBehaviour::type)
        .Field("enableClip", &PatternBehaviour::enableClip);
}

void PatternBehaviour::OnEnable()
{
    // Without a controller the figure appears silently.
    if (PatternMain* main = PatternMain::Instance())
        main->PlayFigureClip(id, type);
}
