/*
 * Picks the off-screen point of a flying part from a span of angles. InitItem fills the list of
 * types to leave alone before the base set-up runs. GetRandomPoint then draws an angle through
 * GetRandomRadian and a distance of its own, and turns the pair into a position with z at 0.
 */
#include "touch/content/ContentInOutMoveDegreeSelect.h"

#include "engine/object/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(ContentInOutMoveDegreeSelect)

void ContentInOutMoveDegreeSelect::Describe(engine::TypeBuilder<ContentInOutMoveDegreeSelect>& type)
{
    type.Field("minDegree", &ContentInOutMoveDegreeSelect::minDegree)
        .Field("maxDegree", &ContentInOutMoveDegreeSelect::maxDegree);
}

void ContentInOutMoveDegreeSelect::SetDegree(float min, float max)
{
    minDegree = min;
    maxDegree = max;
}

void ContentInOutMoveDegreeSelect::SetDegree(float angle)
{
    minDegree = angle;
    maxDegree = angle + std::numeric_limits<float>::denorm_min();
}

void ContentInOutMoveDegreeSelect::InitItem()
{
    // No sorting group here: such a part's sorting group is off while it flies.
    ignorTypes = {&StaticType(), &engine::Renderer::StaticType(), &engine::Image::StaticType(),
                  &engine::Text::StaticType()};
    ContentInOutMove::InitItem();
}

// An inverted span is not swapped: it logs a warning and yields minDegree. The result is in
// radians, so 90 degrees gives about 1.5708.
float ContentInOutMoveDegreeSelect::GetRandomRadian() const
{
    float degree = minDegree;
    if (minDegree > maxDegree)
        engine::Log::Warning("ContentInOutMoveDegreeSelect:minDegree>=maxDegreeになってます。");
    else
        degree = engine::Random::Range(minDegree, maxDegree);
    return degree * 0.017453292f;
}

glm::vec3 ContentInOutMoveDegreeSelect::GetRandomPoint()
{
    engine::RectTransform* rect = CanvasRect();
    // A canvas of 1600 x 1200 has a diagonal of 2000, so the radius is 4000 and the factor spreads
    // it over 3200 to 4400. Without a canvas, 25 becomes 20 to 27.5.
    const float radius = rect ? glm::length(rect->GetRect().Size()) + 2000.0f : 25.0f;
    const float angle = GetRandomRadian();
    const float factor = engine::Random::Range(0.8f, 1.1f);
    return {std::cos(angle) * radius * factor, std::sin(angle) * radius * factor, 0.0f};
}
