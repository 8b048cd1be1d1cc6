#pragma once

#include "core/audio/AudioHandle.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

class FindingFakeController;
class FindingMofliController;

namespace engine
{
struct AudioClip;
class PointerEventData;
class Transform;
} // namespace engine

// Hide-and-seek in the dark: the child drags the hidden world under a fixed circle of light to find the Mofli and
// the decoy in play. A long search brings either of them to the rim of the light on the side the drag uncovers.
class FindingMain : public SingletonBehaviour<FindingMain>
{
    ENGINE_TYPE(FindingMain, SingletonBehaviour<FindingMain>)
public:
    static constexpr float START_DELAY = 0.1f; // seconds before the explanation
    static constexpr float RUN_START_POSE_SECONDS = 0.5f;
    static constexpr float FOUND_POSE_SECONDS = 1.5f;
    static constexpr float MIN_DIRECTION = 0.00001f; // a shorter last movement gives no direction
    static constexpr float FAKE_MIN_RADIUS = 1.5f;   // in light radii
    static constexpr float FAKE_MAX_RADIUS = 2.0f;
    static constexpr float FAKE_MIN_FACTOR = 1.0f; // of the light radius, when a decoy is brought to the rim
    static constexpr float FAKE_MAX_FACTOR = 1.3f;
    static constexpr float RUN_MIN_DISTANCE = 10.0f;
    static constexpr float RUN_MAX_DISTANCE = 20.0f;
    static constexpr int HIDE_POSE_COUNT = 3;

    int touchID = -1;
    bool isTouching = false;
    glm::vec3 prevTouchPos{0.0f};
    std::vector<std::shared_ptr<engine::AudioClip>> descVoices;
    std::vector<std::shared_ptr<engine::AudioClip>> foundVoices;
    std::vector<std::shared_ptr<engine::AudioClip>> fakeVoices;
    std::vector<std::shared_ptr<engine::AudioClip>> runVoices;
    engine::Ref<engine::Transform> mofliBGRoot;
    glm::vec3 targetPos{0.0f}; // the sum of every finger movement
    engine::Ref<FindingMofliController> mofliController;
    std::vector<engine::Ref<FindingFakeController>> fakeControllers;
    float findingTime = 1.0f; // seconds of a run
    float lightCircleDistance = 1.0f;
    engine::Ref<engine::Transform> center;
    glm::vec3 mofliPos{0.0f}; // the Mofli stands at center + targetPos - mofliPos
    bool isMofliMoving = false;
    bool isPlaying = false;
    float mofliDistanceTraveledThreshold = 30.0f;
    float mofliDistanceTraveled = 0.0f;
    float fakeDistanceTraveledThreshold = 15.0f;
    float fakeDistanceTraveled = 0.0f;
    engine::Ref<FindingFakeController> curFakeController;
    glm::vec3 fakePos{0.0f}; // the decoy in play stands at center + targetPos - fakePos

    void OnTouchBegan(engine::PointerEventData* eventData);
    void OnTouchMove(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);

    void FoundMofli();
    void FoundFake(const FindingFakeController* fakeController);
    void FoundFake(int index);
    void MofliRandomMove();
    void MofliMove(glm::vec3 startPos, glm::vec3 endPos, bool isLeft);
    void SetMofliPosition(glm::vec3 pos);
    void SetFakePosition(int index, glm::vec3 pos);

    engine::Routine StartFindingCoroutine();
    engine::Routine FoundMofliCoroutine();
    engine::Routine FoundFakeCoroutine(int index);
    engine::Routine MofliMoveCoroutine(glm::vec3 startPos, glm::vec3 endPos, bool isLeft);

protected:
    // The one scene's controller: no duplicate check, so Instance() finds it whatever was created first.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    glm::vec3 Center() const;
    glm::vec3 MofliPosition() const;
    FindingFakeController* FakeAt(int index) const;
    void PlaceWorld();
    void CountMofliDrag(glm::vec3 delta);
    void CountFakeDrag(glm::vec3 delta);
    int PickFake(); // the index of the decoy now in play, -1 for none
    static std::optional<AudioHandle> PlayManaged(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    static void PlayOnce(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    static bool IsPlaying(const std::optional<AudioHandle>& handle);
};
