/*
 * Picks a pose's voice clip by the language current at each call and returns a reference into the
 * record itself, so the record must outlive its use and a null clip must be expected.
 */
#include "cards/Boushi/BoushiMofliSource.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"

void BoushiMofliSource::DescribeRecord(engine::RecordBuilder<BoushiMofliSource>& record)
{
    record.Field("gameObj", &BoushiMofliSource::gameObj)
        .Field("clipJa", &BoushiMofliSource::clipJa)
        .Field("clipEn", &BoushiMofliSource::clipEn)
        .Field("clipCn", &BoushiMofliSource::clipCn);
}

const std::shared_ptr<engine::AudioClip>& BoushiMofliSource::LocalizeClip() const
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return clipJa;
    case LocalizeSystem::Language::Chinese:
        return clipCn;
    default:
        return clipEn;
    }
}
