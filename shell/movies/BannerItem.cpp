#include "shell/movies/BannerItem.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "touch/easer/EaserMoveLocal.h"

ENGINE_DEFINE_TYPE(BannerItem)

void BannerItem::Describe(engine::TypeBuilder<BannerItem>& type)
{
    type.Field("stayDuration", &BannerItem::stayDuration).Field("easer", &BannerItem::easer);
}

void BannerItem::Awake()
{
    if (easer)
        return;
    EaserMoveLocal* found = GetComponent<EaserMoveLocal>();
    easer.Reset(found ? found : &GetGameObject().AddComponent<EaserMoveLocal>());
}

void BannerItem::MoveTo(glm::vec2 position, float duration, EaserEase ease)
{
    EaserMoveLocal* tween = easer.Get();
    if (!tween)
        return;
    tween->_ease = ease;
    tween->tgtPos = glm::vec3(position, 0.0f);
    tween->duration = duration;
    tween->EaseMove();
}

void BannerItem::Update()
{
    // The tween moves the object itself, and the canvas places UI objects by their anchored position before every
    // drawing: that position follows the tween's, including its last step.
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const glm::vec2 tweened(GetTransform().LocalPosition());
    const glm::vec2 anchored = rect->anchoredPosition;
    rect->Apply();
    const glm::vec2 reference = glm::vec2(GetTransform().LocalPosition()) - anchored;
    rect->SetAnchoredPosition(tweened - reference);
}
