#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

#include <glm/vec2.hpp>

#include <set>
#include <string>

namespace engine
{
class RectTransform;
} // namespace engine

class BannerItem;

// A carousel of banner templates in a UI area: one stays in the middle, then the next slides in from the right
// while it slides out to the left, endlessly. A template that does not load is skipped with a logged error.
class BannerPlayer : public engine::Behaviour
{
    ENGINE_TYPE(BannerPlayer, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "banner_carousel";

    engine::Ref<engine::RectTransform> root;
    int bannerCount = 1;
    std::string defaultDirPath;
    std::string templateNamePrefix;
    int templateStartIndex = 0;
    float initialStayDuration = 3.0f;  // seconds
    float changeDuration = 0.5f;       // seconds
    float changeDistanceOffset = 0.0f; // UI units beyond the area's half width
    EaserEase changeEase = EaserEase::InOutCubic;

    std::string GetTemplatePath(int index) const;
    BannerItem* Instantiate(int index, glm::vec2 position);

protected:
    void Start() override;

private:
    engine::Routine Carousel();
    engine::Routine ReleaseUnused();

    std::set<std::string> _reported; // each missing template is logged once
};
