/*
 * Runs race after race as a set of cooperating routines. MainRoutine waits for the content to
 * reach Play, runs the race that Start laid out, then loops over a tap, a Reset and the next
 * RaceRoutine. RaceRoutine times the sounds and poses and calls RunnerStep each frame, while
 * TouchBpmRoutine turns taps into touchBpm for the mascot's speed and VoiceRoutine speaks. Taps
 * reach them through screenTouch, which OnScreenTouch sets and LateUpdate clears, so the routines
 * must run between the two within a frame. runnerList and _lanes are parallel and are refilled
 * together in Reset.
 */
#include "cards/Race/RaceMain.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentManager.h"
#include "touch/vyx/VyxElement.h"

#include <algorithm>
#include <numeric>

ENGINE_DEFINE_TYPE(RaceMain)

void RaceMain::Describe(engine::TypeBuilder<RaceMain>& type)
{
    type.Field("baseSpeed", &RaceMain::baseSpeed)
        .Field("mofliMinSpeed", &RaceMain::mofliMinSpeed)
        .Field("mofliMaxSpeed", &RaceMain::mofliMaxSpeed)
        .Field("minTouchBpm", &RaceMain::minTouchBpm)
        .Field("maxTouchBpm", &RaceMain::maxTouchBpm)
        .Field("mofliSpeedCurve", &RaceMain::mofliSpeedCurve)
        .Field("kokeRate", &RaceMain::kokeRate)
        .Field("kokeDuration", &RaceMain::kokeDuration)
        .Field("touchArea", &RaceMain::touchArea)
        .Field("mofliPrefab", &RaceMain::mofliPrefab)
        .Field("rivalPrefabs", &RaceMain::rivalPrefabs)
        .Field("startPoints", &RaceMain::startPoints)
        .Field("goalPoints", &RaceMain::goalPoints)
        .Field("rankPoints", &RaceMain::rankPoints)
        .Field("rankObjects", &RaceMain::rankObjects)
        .Field("bgmClip", &RaceMain::bgmClip)
        .Field("startWhistleClip", &RaceMain::startWhistleClip)
        .Field("startPistolClip", &RaceMain::startPistolClip)
        .Field("goalPistolClip", &RaceMain::goalPistolClip)
        .Field("goalCheersClip", &RaceMain::goalCheersClip)
        .Field("fanfareClip", &RaceMain::fanfareClip)
        .Field("mofliGoldClips", &RaceMain::mofliGoldClips)
        .Field("mofliSilverClips", &RaceMain::mofliSilverClips)
        .Field("mofliBronzeClips", &RaceMain::mofliBronzeClips)
        .Field("mofliRunClips", &RaceMain::mofliRunClips)
        .Field("mofliTouchWaitClips", &RaceMain::mofliTouchWaitClips)
        .Field("touchWaitVoiceInterval", &RaceMain::touchWaitVoiceInterval)
        .Field("runVoiceInterval", &RaceMain::runVoiceInterval)
        .Operation("OnScreenTouch", &RaceMain::OnScreenTouch);
}

void RaceMain::OnScreenTouch()
{
    // Stays set until LateUpdate, so several touches within a frame count as one tap.
    screenTouch = true;
}

void RaceMain::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

void RaceMain::PlaySE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !clips.empty())
        audio->PlaySE(clips);
}

void RaceMain::Start()
{
    // The lanes are filled before MainRoutine waits for Play, so the runners already stand at the
    // start by then.
    Reset();
    _mainRoutine = StartRoutine(MainRoutine());
}

void RaceMain::LateUpdate()
{
    // If the flag stayed up, one tap would count again in every later frame: the bpm would be
    // measured from frame times, and a finished race would restart by itself.
    screenTouch = false;
}

void RaceMain::Reset()
{
    for (const auto& marker : rankObjects)
        if (marker)
            marker->SetActive(false);
    // The old runners go as whole objects, so trip count, result and queued stride start fresh
    // with the new copies; RaceRunner::Setup resets none of these.
    for (const auto& runner : runnerList)
        if (runner)
            engine::Destroy(runner->GetGameObject());
    runnerList.clear();
    _lanes.clear();

    const int lanes = static_cast<int>(startPoints.size());
    if (lanes == 0)
        return;
    // A random permutation of the rivals: each gets a fresh random key.
    std::vector<std::pair<float, std::size_t>> keyed;
    for (std::size_t i = 0; i < rivalPrefabs.size(); ++i)
        keyed.emplace_back(engine::Random::Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // There is at least one lane here, so the subtraction cannot wrap. One lane is the mascot's: 4
    // lanes want 3 rivals.
    const std::size_t wanted = static_cast<std::size_t>(lanes - 1);
    // The shortage is logged once per object, although Reset runs before each race, and the race
    // goes on with empty lanes.
    if (keyed.size() < wanted && !_toldFewRivals)
    {
        engine::Log::Error(GetGameObject().Path() + ": " + std::to_string(lanes) + " lanes need " +
                           std::to_string(wanted) + " rival templates, there are " + std::to_string(keyed.size()));
        _toldFewRivals = true;
    }
    const int mofliLane = engine::Random::Range(0, lanes);
    std::size_t nextRival = 0;
    // With 4 lanes, mofliLane 1 and two rival templates, lanes 0 and 2 get the rivals and lane 3
    // stays empty.
    for (int lane = 0; lane < lanes; ++lane)
    {
        const bool isMofli = lane == mofliLane;
        std::shared_ptr<engine::GameObject> prefab;
        if (isMofli)
            prefab = mofliPrefab;
        else if (nextRival < std::min(wanted, keyed.size()))
            prefab = rivalPrefabs[keyed[nextRival++].second];
        engine::Transform* start = startPoints[static_cast<std::size_t>(lane)].Get();
        if (!prefab || !start)
            continue; // the lane stays empty
        engine::GameObject& copy = engine::Instantiate(*prefab, start);
        copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        copy.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* group = copy.GetComponent<engine::SortingGroup>())
            group->sortingOrder = lane;
        RaceRunner* runner = copy.GetComponent<RaceRunner>();
        if (!runner)
        {
            engine::Log::Error(GetGameObject().Path() + ": the runner template " + copy.Name() + " has no RaceRunner");
            engine::Destroy(copy);
            continue;
        }
        // A lane without a goal point takes its own start as the goal. Its runner then counts as
        // arrived as soon as RunnerStep checks it, so the race can still end.
        const engine::Transform* goal = static_cast<std::size_t>(lane) < goalPoints.size()
                                            ? goalPoints[static_cast<std::size_t>(lane)].Get()
                                            : nullptr;
        runner->Setup(baseSpeed, goal ? goal->Position() : start->Position(), isMofli);
        runner->SetState(RaceRunner::State::Base, true);
        runnerList.emplace_back(runner);
        // Added only together with a runner, so _lanes[i] is the lane of runnerList[i] even when
        // lanes before it stayed empty.
        _lanes.push_back(lane);
    }
}

engine::Routine RaceMain::MainRoutine()
{
    const auto playing = []
    {
        const ContentManager* content = ContentManager::Instance();
        return content && content->CurrentState() == ContentEntireState::Play;
    };
    // The first race starts without a tap once the content plays; the later ones wait for one.
    co_await engine::WaitUntil{playing};
    co_await RaceRoutine();
    const auto tapped = [this] { return screenTouch; };
    while (true)
    {
        co_await engine::WaitUntil{tapped};
        // The field is cleared only after the tap, which leaves the places on show until then.
        Reset();
        co_await RaceRoutine();
    }
}

engine::Routine RaceMain::RaceRoutine()
{
    co_await engine::WaitSeconds{WHISTLE_DELAY};
    PlaySE(startWhistleClip);
    for (const auto& runner : runnerList)
        if (runner)
            runner->SetState(RaceRunner::State::Kamae, true);
    co_await engine::WaitSeconds{PISTOL_DELAY};
    PlaySE(startPistolClip);
    // The mascot keeps its set pose until the first tap.
    for (const auto& runner : runnerList)
        if (runner)
            runner->SetState(RaceRunner::State::Run, !runner->IsMofli());
    StartRaceMusic();
    _bpmRoutine = StartRoutine(TouchBpmRoutine());
    _voiceRoutine = StartRoutine(VoiceRoutine());
    // Must be back at zero before the first RunnerStep, which hands out the places from it.
    _nextRank = 0;
    // Missing runners count as arrived, so a race with none passes straight on to the goal sounds.
    while (!AllWaitingAtGoal())
    {
        RunnerStep();
        co_await engine::NextFrame{};
    }
    // Both routines loop without end. Left running, they would go on speaking during the ceremony,
    // and the next race would add a second pair.
    StopRoutine(_bpmRoutine);
    StopRoutine(_voiceRoutine);
    PlaySE(goalPistolClip);
    co_await engine::WaitSeconds{CHEERS_DELAY};
    PlaySE(goalCheersClip);
    co_await engine::WaitSeconds{FANFARE_DELAY};
    PlaySE(fanfareClip);
    // The place is part of the goal sequence's name, so this has to follow the loop that gave each
    // runner its result.
    for (const auto& runner : runnerList)
        if (runner)
            runner->SetState(RaceRunner::State::Goal, true);
    ShowPlaces();
    SpeakPlace();
    ResumeMusic();
}

bool RaceMain::AnyDown() const
{
    return std::any_of(runnerList.begin(), runnerList.end(),
                       [](const engine::Ref<RaceRunner>& runner)
                       { return runner && runner->CurrentState() == RaceRunner::State::Kokeru; });
}

bool RaceMain::AllWaitingAtGoal() const
{
    return std::all_of(runnerList.begin(), runnerList.end(),
                       [](const engine::Ref<RaceRunner>& runner)
                       { return !runner || runner->CurrentState() == RaceRunner::State::GoalTaiki; });
}

void RaceMain::StepMofliSpeed(RaceRunner& mofli) const
{
    // With bpm limits 60 and 180, a touchBpm of 120 enters the curve as 0.5. A linear curve and
    // speeds from 0 to 2 then give a target of 1.0. The two limits must differ, since their
    // distance is the divisor.
    const float c = mofliSpeedCurve.Evaluate((touchBpm - minTouchBpm) / (maxTouchBpm - minTouchBpm));
    const float target = mofliMinSpeed + c * (mofliMaxSpeed - mofliMinSpeed);
    // Approaches the target from either side in small steps: from 0.3 towards 1.0 the speed
    // becomes 0.4 in this frame.
    mofli.speed = std::clamp(target, mofli.speed - SPEED_SLEW, mofli.speed + SPEED_SLEW);
}

void RaceMain::RunnerStep()
{
    for (const auto& ref : runnerList)
    {
        RaceRunner* runner = ref.Get();
        if (!runner)
            continue;
        switch (runner->CurrentState())
        {
        case RaceRunner::State::Kokeru:
            // Getting up plays the run sequence at once; tripping and arrival are looked at again
            // from the next step on.
            if (engine::Time::time() - runner->KokeStartTime() > kokeDuration)
                runner->SetState(RaceRunner::State::Run, true);
            continue;
        case RaceRunner::State::Run:
            break;
        default:
            // Skips runners that already wait at the goal, which would otherwise be given a second
            // place.
            continue;
        }
        if (runner->IsMofli())
        {
            // Done in each frame, tapped or not, so the speed keeps easing towards its target
            // between taps. Only the stride itself needs a tap.
            StepMofliSpeed(*runner);
            if (screenTouch)
                runner->Move();
        }
        else
        {
            // Only between strides, one rival down at a time, once a race.
            if (runner->KokeCount() == 0 && !AnyDown() && !runner->IsAnimationPlaying() &&
                engine::Random::Value() < kokeRate * 0.01f)
            {
                // A kokeRate of 1 is a chance of 0.01 per check, drawn only when the other
                // conditions hold. Koke raises the count that rules out a second trip.
                runner->Koke();
                continue;
            }
            // Called in every frame of a rival's run: during a stride it merely queues the next
            // one, which keeps the rival going.
            runner->Move();
        }
        if (runner->IsGoalPosition())
        {
            // Places follow arrival as 0, 1, 2 and then 2 again, because Rank ends at Third. Of
            // two that arrive in the same frame, the one in the lower lane gets the better place.
            runner->SetResult(static_cast<RaceRunner::Rank>(std::min(_nextRank++, 2)));
            runner->SetState(RaceRunner::State::GoalTaiki, true);
        }
    }
}

engine::Routine RaceMain::TouchBpmRoutine()
{
    touchBpm = 0.0f;
    double lastTap = engine::Time::time();
    while (true)
    {
        if (screenTouch)
        {
            const double now = engine::Time::time();
            // Taps 0.5 s apart give 120. The first tap is measured from the start of this routine,
            // so one that comes after 2 s gives 30. Between taps the last value stands; it does
            // not decay.
            touchBpm = static_cast<float>(60.0 / (now - lastTap));
            lastTap = now;
        }
        co_await engine::NextFrame{};
    }
}

// Speaks in two stages: a single prompt if no tap comes within touchWaitVoiceInterval, then run
// voices for as long as the race lasts. A tap ends the first stage early and drops the prompt.
engine::Routine RaceMain::VoiceRoutine()
{
    const double start = engine::Time::time();
    bool tapped = false;
    while (engine::Time::time() - start < touchWaitVoiceInterval)
    {
        if (screenTouch)
        {
            tapped = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    if (!tapped)
        PlaySE(mofliTouchWaitClips.GetClipRandom());
    // The first run voice waits out a full interval from here as well. At 5 s, a tap after 4 s
    // stays silent and one after 6 s speaks. A tap is needed in that very frame, so an idle player
    // hears none.
    double lastVoice = engine::Time::time();
    while (true)
    {
        co_await engine::NextFrame{};
        if (screenTouch && engine::Time::time() - lastVoice > runVoiceInterval)
        {
            PlaySE(mofliRunClips.GetClipRandom());
            lastVoice = engine::Time::time();
        }
    }
}

void RaceMain::ShowPlaces()
{
    for (std::size_t i = 0; i < runnerList.size(); ++i)
    {
        const RaceRunner* runner = runnerList[i].Get();
        if (!runner)
            continue;
        const auto place = static_cast<std::size_t>(runner->Result());
        // The list index is not the lane: if lane 1 stayed empty, _lanes begins 0, 2 and the
        // second runner's marker belongs at rankPoints[2].
        const auto lane = static_cast<std::size_t>(_lanes[i]);
        engine::GameObject* marker = place < rankObjects.size() ? rankObjects[place].Get() : nullptr;
        engine::Transform* point = lane < rankPoints.size() ? rankPoints[lane].Get() : nullptr;
        if (!marker || !point)
            continue;
        // The marker keeps its local values under the point.
        marker->GetTransform().SetParent(point, false);
        marker->SetActive(true);
    }
}

void RaceMain::SpeakPlace() const
{
    for (const auto& runner : runnerList)
    {
        if (!runner || !runner->IsMofli())
            continue;
        switch (runner->Result())
        {
        case RaceRunner::Rank::First:
            PlaySE(mofliGoldClips.GetClipRandom());
            break;
        case RaceRunner::Rank::Second:
            PlaySE(mofliSilverClips.GetClipRandom());
            break;
        case RaceRunner::Rank::Third:
            PlaySE(mofliBronzeClips.GetClipRandom());
            break;
        }
        // Reset makes one mascot at most, so the search ends with it; without one nothing is
        // spoken.
        return;
    }
}

void RaceMain::StartRaceMusic()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // The background music pauses even if there is no race clip to replace it.
    audio->PauseBGM(0);
    if (!bgmClip)
        return;
    // The clip loops, so the handle has to be kept: ResumeMusic uses it to stop the sound.
    bgmHandle = audio->PlayManageSE(bgmClip, std::nullopt, AudioPlayOption::Loop());
    audio->SetVolumeSE(bgmHandle, BGM_VOLUME);
}

void RaceMain::ResumeMusic()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    audio->StopManageSE(bgmHandle);
    bgmHandle.reset();
    // The paused music is started again by its name; an empty name means there is none to bring
    // back.
    const std::string current = audio->GetCurrentBgm(0);
    if (!current.empty())
        audio->PlayBGM(current, false, 0);
}
