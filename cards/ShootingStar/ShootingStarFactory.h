#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Rect.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine
{
class AudioClip;
class BoxCollider2D;
} // namespace engine

// The night sky's touch area: a tap sends a star diagonally through the touched quarter, a swipe sends one along
// itself, and now and then a special star flies on off the screen.
class ShootingStarFactory : public VyxBehaviour
{
    ENGINE_TYPE(ShootingStarFactory, VyxBehaviour)
public:
    static constexpr float OFFSCREEN_STEP = 0.1f;
    static constexpr int OFFSCREEN_LAST = 999;
    static constexpr float VIEWPORT_MARGIN = 0.2f;

    float specialRate = 0.1f;
    float dragThreshold = 0.1f; // world units
    std::shared_ptr<engine::GameObject> normalPrefab;
    std::vector<std::shared_ptr<engine::GameObject>> specialPrefabs;
    engine::Ref<engine::BoxCollider2D> touchAreaCollider;
    std::shared_ptr<engine::AudioClip> touchSE;
    engine::Rect areaLB;
    engine::Rect areaRB;
    engine::Rect areaLT;
    engine::Rect areaRT;
    glm::vec3 touchStartPoint{0.0f};

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

    // A tap's start and goal; both the origin for a point in no quarter.
    std::pair<glm::vec3, glm::vec3> NormalPath(glm::vec3 p) const;
    // The first point from `goal` on, away from `start`, that lies well outside the main camera's view.
    static glm::vec3 OffScreenPoint(glm::vec3 start, glm::vec3 goal);

protected:
    void Start() override;

private:
    engine::Routine CardStart();
    static glm::vec3 RandomPoint(const engine::Rect& area);
    void Launch(const std::shared_ptr<engine::GameObject>& prefab, glm::vec3 start, glm::vec3 goal);
};
