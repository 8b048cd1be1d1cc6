/*
 * Turns touches into flying stars. CardStart switches touch handling off, splits the touch area
 * into quarters, and switches it on once the card plays, so the quarters are ready for the first
 * tap. OnTouchBegan stores a world point that OnTouchEnd measures from: a long enough drag gives
 * the path itself, while a tap takes its path from the touched quarter and may yield a special
 * star with its goal moved off screen. Launch then copies the template and hands both points to
 * its ShootingStarItem.
 */
#include "cards/ShootingStar/ShootingStarFactory.h"

#include "cards/ShootingStar/ShootingStarItem.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentManager.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(ShootingStarFactory)

void ShootingStarFactory::Describe(engine::TypeBuilder<ShootingStarFactory>& type)
{
    type.Field("specialRate", &ShootingStarFactory::specialRate)
        .Field("dragThreshold", &ShootingStarFactory::dragThreshold)
        .Field("normalPrefab", &ShootingStarFactory::normalPrefab)
        .Field("specialPrefabs", &ShootingStarFactory::specialPrefabs)
        .Field("touchAreaCollider", &ShootingStarFactory::touchAreaCollider)
        .Field("touchSE", &ShootingStarFactory::touchSE);
}

void ShootingStarFactory::Start()
{
    StartRoutine(CardStart());
}

engine::Routine ShootingStarFactory::CardStart()
{
    SetIsEnabled(false);
    // A collider enters the physics world at the first step; its box is known from then on.
    engine::Rect bounds = touchAreaCollider ? touchAreaCollider->Bounds() : engine::Rect{};
    if (touchAreaCollider && bounds.Size() == glm::vec2(0.0f))
    {
        co_await engine::WaitPhysicsStep{};
        // The collider may have gone during the wait, so its reference is tested again.
        if (touchAreaCollider)
            bounds = touchAreaCollider->Bounds();
    }
    // The routine carries on after the error: swipes do not use the quarters and still launch
    // along the finger's path.
    if (bounds.Size() == glm::vec2(0.0f))
        engine::Log::Error(GetGameObject().Path() + ": the touch area has no box; every tap is outside the quarters");
    const glm::vec2 min = bounds.Min();
    const glm::vec2 half = bounds.Size() * 0.5f;
    const glm::vec2 centre = min + half;
    // A box from (-4, -3) sized 8 by 6 has half (4, 3) and centre (0, 0), so areaLB starts at (-4,
    // -3) and areaRT at (0, 0), each 4 by 3.
    areaLB = {min.x, min.y, half.x, half.y};
    areaRB = {centre.x, min.y, half.x, half.y};
    areaLT = {min.x, centre.y, half.x, half.y};
    areaRT = {centre.x, centre.y, half.x, half.y};
    const auto playing = []
    {
        const ContentManager* content = ContentManager::Instance();
        // A missing content manager counts as not playing, so the wait goes on until there is one.
        return content && content->CurrentState() == ContentEntireState::Play;
    };
    co_await engine::WaitUntil{playing};
    SetIsEnabled(true);
}

void ShootingStarFactory::OnTouchBegan(engine::PointerEventData& eventData)
{
    touchStartPoint = VyxExtendMethod::GetWorldPosition(&eventData);
}

void ShootingStarFactory::OnTouchEnd(engine::PointerEventData& eventData)
{
    const glm::vec3 p = VyxExtendMethod::GetWorldPosition(&eventData);
    // A drag of exactly the threshold is still a tap.
    if (glm::distance(touchStartPoint, p) > dragThreshold)
    {
        Launch(normalPrefab, touchStartPoint, p);
        return;
    }
    // At a rate of 0.1 about one tap in ten is special; with no special templates the tap falls
    // through to a normal star.
    if (engine::Random::Value() < specialRate && !specialPrefabs.empty())
    {
        // The index stays in the list only if the integer Range leaves out its upper end: three
        // templates need 0 to 2.
        const auto& prefab =
            specialPrefabs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(specialPrefabs.size())))];
        const auto [start, goal] = NormalPath(p);
        Launch(prefab, start, OffScreenPoint(start, goal));
        return;
    }
    const auto [start, goal] = NormalPath(p);
    Launch(normalPrefab, start, goal);
}

glm::vec3 ShootingStarFactory::RandomPoint(const engine::Rect& area)
{
    const float x = engine::Random::Range(area.x, area.x + area.width);
    const float y = engine::Random::Range(area.y, area.y + area.height);
    return {x, y, 0.0f};
}

std::pair<glm::vec3, glm::vec3> ShootingStarFactory::NormalPath(glm::vec3 p) const
{
    const glm::vec2 point(p);
    // A tap in a lower quarter is the goal of a star from the opposite upper quarter; a tap in an
    // upper quarter is the start of one towards the opposite lower quarter. Either way the star
    // flies downwards. The first quarter that contains the point wins.
    if (areaLB.Contains(point))
        return {RandomPoint(areaRT), p};
    if (areaRB.Contains(point))
        return {RandomPoint(areaLT), p};
    if (areaLT.Contains(point))
        return {p, RandomPoint(areaRB)};
    if (areaRT.Contains(point))
        return {p, RandomPoint(areaLB)};
    return {glm::vec3(0.0f), glm::vec3(0.0f)};
}

glm::vec3 ShootingStarFactory::OffScreenPoint(glm::vec3 start, glm::vec3 goal)
{
    const glm::vec3 d = ShootingStarItem::Direction({start.x, start.y, 0.0f}, {goal.x, goal.y, 0.0f});
    const engine::Camera* camera = engine::Camera::Main();
    glm::vec3 q{goal.x, goal.y, 0.0f};
    for (int i = 0; i <= OFFSCREEN_LAST; ++i)
    {
        // Each point is worked out from the goal rather than from the point before, so rounding
        // errors do not add up. The last try lies 99.9 times d beyond the goal.
        q = glm::vec3(goal.x, goal.y, 0.0f) + d * (static_cast<float>(i) * OFFSCREEN_STEP);
        // Without a camera the first pass ends here with the goal itself.
        if (!camera || i == OFFSCREEN_LAST)
            break;
        const glm::vec3 view = camera->WorldToViewportPoint(q);
        // The view spans 0 to 1 on both axes, so a point counts as outside below -0.2 or above
        // 1.2, and one axis is enough.
        if (view.y > 1.0f + VIEWPORT_MARGIN || view.y < -VIEWPORT_MARGIN || view.x < -VIEWPORT_MARGIN ||
            view.x > 1.0f + VIEWPORT_MARGIN)
            break;
    }
    return q;
}

void ShootingStarFactory::Launch(const std::shared_ptr<engine::GameObject>& prefab, glm::vec3 start, glm::vec3 goal)
{
    // Without a template the launch ends before the touch sound, so such a touch stays silent.
    if (!prefab)
    {
        engine::Log::Warning(GetGameObject().Path() + ": no star template to launch");
        return;
    }
    // The copy becomes a child of this object.
    engine::GameObject& copy = engine::Instantiate(*prefab, &GetTransform());
    if (ShootingStarItem* star = copy.GetComponent<ShootingStarItem>())
        star->Play(start, goal);
    else
        engine::Log::Error(GetGameObject().Path() + ": the star template " + copy.Name() + " has no ShootingStarItem");
    if (AudioManager* audio = AudioManager::Instance(); audio && touchSE)
        audio->PlaySE(touchSE);
}
