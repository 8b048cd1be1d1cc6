/*
 * Moves a world of hidden things under a centre point and decides when they are found. Drags add
 * up in targetPos, and Update places the background, the Mofli and the decoy in play from it,
 * subtracting the offsets of the latter two. Coroutines take over for the explanation, the found
 * poses and the run; they clear isPlaying, which stops drags, finds and placing until they set it
 * again. isMofliMoving marks the run, during which MofliMoveCoroutine moves the Mofli.
 */
#include "cards/Finding/FindingMain.h"

#include "cards/Finding/FindingFakeController.h"
#include "cards/Finding/FindingMofliController.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

ENGINE_DEFINE_TYPE(FindingMain)

void FindingMain::Describe(engine::TypeBuilder<FindingMain>& type)
{
    // StartFindingCoroutine and FoundMofliCoroutine are started by these names, so a rename must
    // reach the StartRoutine calls too. The coroutines with arguments are passed there as ready
    // routines.
    type.Field("descVoices", &FindingMain::descVoices)
        .Field("foundVoices", &FindingMain::foundVoices)
        .Field("fakeVoices", &FindingMain::fakeVoices)
        .Field("runVoices", &FindingMain::runVoices)
        .Field("mofliBGRoot", &FindingMain::mofliBGRoot)
        .Field("targetPos", &FindingMain::targetPos)
        .Field("mofliController", &FindingMain::mofliController)
        .Field("fakeControllers", &FindingMain::fakeControllers)
        .Field("findingTime", &FindingMain::findingTime)
        .Field("lightCircleDistance", &FindingMain::lightCircleDistance)
        .Field("center", &FindingMain::center)
        .Field("mofliPos", &FindingMain::mofliPos)
        .Field("mofliDistanceTraveledThreshold", &FindingMain::mofliDistanceTraveledThreshold)
        .Field("fakeDistanceTraveledThreshold", &FindingMain::fakeDistanceTraveledThreshold)
        .Field("fakePos", &FindingMain::fakePos)
        .Operation("OnTouchBegan", &FindingMain::OnTouchBegan)
        .Operation("OnTouchMove", &FindingMain::OnTouchMove)
        .Operation("OnTouchEnd", &FindingMain::OnTouchEnd)
        .Operation("FoundMofli", &FindingMain::FoundMofli)
        .Operation("MofliRandomMove", &FindingMain::MofliRandomMove)
        .Operation("MofliMove", &FindingMain::MofliMove)
        .Operation("SetMofliPosition", &FindingMain::SetMofliPosition)
        .Operation("SetFakePosition", &FindingMain::SetFakePosition)
        .Operation("StartFindingCoroutine", &FindingMain::StartFindingCoroutine)
        .Operation("FoundMofliCoroutine", &FindingMain::FoundMofliCoroutine);
}

void FindingMain::Awake()
{
    // Everything is placed once here, because Update leaves the world alone until the explanation
    // and the first run are over.
    if (mofliBGRoot)
        mofliBGRoot->SetPosition(Center() + targetPos);
    if (mofliController)
        mofliController->GetTransform().SetPosition(MofliPosition());
    for (const engine::Ref<FindingFakeController>& fake : fakeControllers)
        if (fake)
        {
            // Each decoy is reset and switched off, so that the one PickFake chooses is the one
            // left active.
            fake->Init();
            fake->GetGameObject().SetActive(false);
        }
    PickFake();
    if (FindingFakeController* fake = curFakeController.Get())
        fake->ShowHideObject();
    const float a = engine::Random::Value();
    const float b = engine::Random::Value();
    const float r = engine::Random::Range(FAKE_MIN_RADIUS * lightCircleDistance, FAKE_MAX_RADIUS * lightCircleDistance);
    fakePos = glm::vec3(a * r, b * r, 0.0f);
    if (FindingFakeController* fake = curFakeController.Get())
        fake->GetTransform().SetPosition(Center() + targetPos - fakePos);
}

void FindingMain::Start()
{
    StartRoutine("StartFindingCoroutine");
}

void FindingMain::Update()
{
    // During a run mofliPos already holds the end of it, so placing the world then would make the
    // Mofli jump ahead.
    if (isPlaying && !isMofliMoving)
        PlaceWorld();
}

glm::vec3 FindingMain::Center() const
{
    return center ? center->Position() : GetTransform().Position();
}

glm::vec3 FindingMain::MofliPosition() const
{
    // The offset is subtracted, so a larger mofliPos.x puts the Mofli further left: with the
    // centre at 0, targetPos 5 and mofliPos 8 it stands at -3.
    return Center() + targetPos - mofliPos;
}

FindingFakeController* FindingMain::FakeAt(int index) const
{
    // Also catches the -1 that PickFake gives for no decoy. An index in range can still give null
    // if its reference is empty.
    if (index < 0 || index >= static_cast<int>(fakeControllers.size()))
        return nullptr;
    return fakeControllers[static_cast<std::size_t>(index)].Get();
}

void FindingMain::PlaceWorld()
{
    if (mofliBGRoot)
        mofliBGRoot->SetPosition(Center() + targetPos);
    if (mofliController)
        mofliController->GetTransform().SetPosition(MofliPosition());
    if (FindingFakeController* fake = curFakeController.Get())
        fake->GetTransform().SetPosition(Center() + targetPos - fakePos);
}

// Makes a random decoy the one in play and shows its object; the caller decides its look.
int FindingMain::PickFake()
{
    // Cleared first, so an empty list or slot leaves no decoy in play instead of the old one.
    curFakeController = nullptr;
    if (fakeControllers.empty())
        return -1;
    const int index = engine::Random::Range(0, static_cast<int>(fakeControllers.size()));
    FindingFakeController* fake = FakeAt(index);
    if (!fake)
        return -1;
    fake->GetGameObject().SetActive(true);
    curFakeController = fake;
    return index;
}

void FindingMain::OnTouchBegan(engine::PointerEventData* eventData)
{
    // One finger owns the drag, and others are ignored until it lifts.
    if (!eventData || !isPlaying || isTouching)
        return;
    isTouching = true;
    touchID = eventData->pointerId;
    prevTouchPos = VyxExtendMethod::GetWorldPosition(eventData);
}

void FindingMain::OnTouchEnd(engine::PointerEventData* eventData)
{
    // isPlaying is not asked for here, so a finger lifted during a pause still frees the drag.
    if (eventData && isTouching && eventData->pointerId == touchID)
        isTouching = false;
}

void FindingMain::OnTouchMove(engine::PointerEventData* eventData)
{
    if (!eventData || !isPlaying || !isTouching || eventData->pointerId != touchID)
        return;
    const glm::vec3 world = VyxExtendMethod::GetWorldPosition(eventData);
    const glm::vec3 delta = world - prevTouchPos;
    // Updated before the counts, which may place a thing at the rim relative to the new value.
    targetPos += delta;
    CountMofliDrag(delta);
    CountFakeDrag(delta);
    prevTouchPos = world;
}

namespace
{
glm::vec3 Direction(glm::vec3 delta)
{
    // The limit also keeps a zero movement from being divided by its own length.
    const float length = glm::length(delta);
    return length <= FindingMain::MIN_DIRECTION ? glm::vec3(0.0f) : delta / length;
}
} // namespace

void FindingMain::CountMofliDrag(glm::vec3 delta)
{
    mofliDistanceTraveled += glm::length(delta);
    const FindingMofliController* mofli = mofliController.Get();
    // Being in the light restarts the count, so a long drag counts only while the Mofli stays in
    // the dark. The test uses the position last placed, before this movement reaches the
    // transform.
    if (mofli && glm::distance(Center(), mofli->GetTransform().Position()) <= lightCircleDistance)
    {
        mofliDistanceTraveled = 0.0f;
        return;
    }
    if (mofliDistanceTraveled < mofliDistanceTraveledThreshold)
        return;
    mofliDistanceTraveled = 0.0f;
    // Subtracting this offset cancels targetPos and leaves the Mofli one light radius from the
    // centre, against the drag: with radius 2, a drag to the right puts it 2 to the left, where
    // the world is sliding into the light.
    SetMofliPosition(targetPos + Direction(delta) * lightCircleDistance);
}

void FindingMain::CountFakeDrag(glm::vec3 delta)
{
    fakeDistanceTraveled += glm::length(delta);
    const FindingFakeController* current = curFakeController.Get();
    if (current && glm::distance(Center(), current->GetTransform().Position()) <= lightCircleDistance)
    {
        fakeDistanceTraveled = 0.0f;
        return;
    }
    if (fakeDistanceTraveled < fakeDistanceTraveledThreshold)
        return;
    fakeDistanceTraveled = 0.0f;
    const glm::vec3 dir = Direction(delta);
    const float r1 = engine::Random::Range(FAKE_MIN_FACTOR, FAKE_MAX_FACTOR);
    const float r2 = engine::Random::Range(FAKE_MIN_FACTOR, FAKE_MAX_FACTOR);
    // The old decoy is switched off before the pick, since the same one may be drawn again and
    // would otherwise end up inactive.
    if (FindingFakeController* old = curFakeController.Get())
    {
        old->Init();
        old->GetGameObject().SetActive(false);
    }
    const int index = PickFake();
    FindingFakeController* fake = curFakeController.Get();
    if (!fake)
        return;
    fake->Init();
    // Each axis has its own factor from 1.0 to 1.3. Direction (0.6, 0.8), factors 1.0 and 1.25 and
    // radius 2 give (1.2, 2.0), about 2.3 from the centre and so just outside the light.
    const glm::vec3 offset(dir.x * r1 * lightCircleDistance, dir.y * r2 * lightCircleDistance,
                           dir.z * lightCircleDistance);
    SetFakePosition(index, targetPos + offset);
}

void FindingMain::SetMofliPosition(glm::vec3 pos)
{
    mofliPos = pos;
    if (mofliController)
        mofliController->GetTransform().SetPosition(MofliPosition());
}

void FindingMain::SetFakePosition(int index, glm::vec3 pos)
{
    // Stored even when the index matches no decoy; then nothing moves.
    fakePos = pos;
    if (FindingFakeController* fake = FakeAt(index))
        fake->GetTransform().SetPosition(Center() + targetPos - fakePos);
}

void FindingMain::MofliRandomMove()
{
    const int side = engine::Random::Range(0, 2);
    float distance = engine::Random::Range(RUN_MIN_DISTANCE, RUN_MAX_DISTANCE);
    // Read before mofliPos changes, so that the run begins where the Mofli stands.
    const glm::vec3 start = MofliPosition();
    // Side 0 turns 12 into -12, and as the offset is subtracted the Mofli goes 12 to the right,
    // which fits isLeft being false. Side 1 runs left.
    if (side == 0)
        distance = -distance;
    mofliPos += glm::vec3(distance, 0.0f, 0.0f);
    MofliMove(start, MofliPosition(), side == 1);
}

void FindingMain::MofliMove(glm::vec3 startPos, glm::vec3 endPos, bool isLeft)
{
    StartRoutine("MofliMoveCoroutine", MofliMoveCoroutine(startPos, endPos, isLeft));
}

void FindingMain::FoundMofli()
{
    // Once the routine has cleared isPlaying, further taps are dropped until play resumes.
    if (isPlaying && !isMofliMoving)
        StartRoutine("FoundMofliCoroutine");
}

void FindingMain::FoundFake(const FindingFakeController* fakeController)
{
    // Turns the decoy into its index, which the routine can look up again after waiting; one that
    // is not in the list is ignored.
    const auto it = std::find_if(fakeControllers.begin(), fakeControllers.end(),
                                 [fakeController](const engine::Ref<FindingFakeController>& fake)
                                 { return fake.Get() == fakeController; });
    if (it != fakeControllers.end())
        FoundFake(static_cast<int>(it - fakeControllers.begin()));
}

void FindingMain::FoundFake(int index)
{
    if (isPlaying && !isMofliMoving)
        StartRoutine("FoundFakeCoroutine", FoundFakeCoroutine(index));
}

engine::Routine FindingMain::StartFindingCoroutine()
{
    co_await engine::WaitSeconds{START_DELAY};
    const std::optional<AudioHandle> voice = PlayManaged(descVoices);
    isPlaying = false;
    if (mofliController)
        mofliController->ShowSetsumei();
    // Without a voice this ends at once and the run follows directly.
    while (IsPlaying(voice))
        co_await engine::NextFrame{};
    if (mofliController)
        mofliController->HideSetsumei();
    MofliRandomMove();
    // Relies on the run having set isMofliMoving by the time MofliRandomMove returns; otherwise
    // the loop would end at once and play would start in the middle of the run.
    while (isMofliMoving)
        co_await engine::NextFrame{};
    isPlaying = true;
}

engine::Routine FindingMain::FoundMofliCoroutine()
{
    PlayOnce(foundVoices);
    // Stops drags and placing, so the Mofli stays put for the whole pose.
    isPlaying = false;
    if (mofliController)
    {
        mofliController->HideHideObj();
        mofliController->ShowFound();
    }
    co_await engine::WaitSeconds{FOUND_POSE_SECONDS};
    PlayOnce(runVoices);
    if (mofliController)
        mofliController->HideFound();
    MofliRandomMove();
    while (isMofliMoving)
        co_await engine::NextFrame{};
    isPlaying = true;
}

engine::Routine FindingMain::FoundFakeCoroutine(int index)
{
    const std::optional<AudioHandle> voice = PlayManaged(fakeVoices);
    isPlaying = false;
    if (FindingFakeController* fake = FakeAt(index))
    {
        fake->HideHideObject();
        fake->HideDefaultObject();
        fake->ShowSequenceObject();
    }
    // The animation is shown for as long as the voice lasts; with no voice the plain look comes
    // straight away.
    while (IsPlaying(voice))
        co_await engine::NextFrame{};
    if (FindingFakeController* fake = FakeAt(index))
    {
        fake->HideSequenceObject();
        fake->ShowDefaultObject();
        // Lets the same decoy be tapped again without an Init.
        fake->isFound = false;
    }
    isPlaying = true;
}

engine::Routine FindingMain::MofliMoveCoroutine(glm::vec3 startPos, glm::vec3 endPos, bool isLeft)
{
    isMofliMoving = true;
    FindingMofliController* mofli = mofliController.Get();
    if (mofli)
        isLeft ? mofli->ShowRunL(0) : mofli->ShowRunR(0);
    co_await engine::WaitSeconds{RUN_START_POSE_SECONDS};
    // The reference is read again after each wait, since the Mofli may be gone by then.
    if ((mofli = mofliController.Get()))
    {
        isLeft ? mofli->HideRunL(0) : mofli->HideRunR(0);
        isLeft ? mofli->ShowRunL(1) : mofli->ShowRunR(1);
    }
    // With findingTime 2 and frames of 0.02 seconds, t grows by 0.01 and the run takes about 100
    // frames. t can pass 1, so it is clamped where the position is worked out.
    float t = 0.0f;
    while (true)
    {
        // A run of no length ends at once.
        t = findingTime > 0.0f ? t + engine::Time::deltaTime() / findingTime : 1.0f;
        if ((mofli = mofliController.Get()))
            mofli->GetTransform().SetPosition(startPos + (endPos - startPos) * glm::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame{};
        // Tested after the wait, so the end position gets a frame before the pose changes.
        if (t >= 1.0f)
            break;
    }
    isMofliMoving = false;
    if ((mofli = mofliController.Get()))
    {
        // For a run from MofliRandomMove this is also where mofliPos puts the Mofli, provided
        // targetPos and the centre have not changed, so normal placing resumes without a jump.
        mofli->GetTransform().SetPosition(endPos);
        mofli->HideRunL(1);
        mofli->HideRunR(1);
        mofli->ShowHideObj(engine::Random::Range(0, HIDE_POSE_COUNT));
    }
}

// Gives a handle that a routine can wait on, or none without clips or an audio manager. PlayOnce
// serves the voices that no routine waits for.
std::optional<AudioHandle> FindingMain::PlayManaged(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || clips.empty())
        return std::nullopt;
    return audio->PlayManageSE(clips);
}

void FindingMain::PlayOnce(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !clips.empty())
        audio->PlaySE(clips);
}

bool FindingMain::IsPlaying(const std::optional<AudioHandle>& handle)
{
    const AudioManager* audio = AudioManager::Instance();
    // A missing handle or audio manager counts as finished, so a loop waiting on it ends.
    return handle && audio && audio->IsPlayingSE(handle);
}
