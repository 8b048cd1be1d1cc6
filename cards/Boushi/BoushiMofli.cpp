/*
 * Keeps the current costume and shows either its standing object or, after a tap, one of its poses
 * with a voice line. ChangeState records the new state and tells the observers it finds; the
 * visible switch happens in OnChangeState, which this class implements as one of them.
 * OnChangeState also picks the index _curSourceSet, which taps and the return to standing read
 * through CurSourceSet. Update brings the standing object back once the timer has run out and the
 * line has ended.
 */
#include "cards/Boushi/BoushiMofli.h"

#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(BoushiMofli)

void BoushiMofli::Describe(engine::TypeBuilder<BoushiMofli>& type)
{
    type.Field("sourceObjectSets", &BoushiMofli::sourceObjectSets)
        .Field("curState", &BoushiMofli::curState)
        .Field("returnTimer", &BoushiMofli::returnTimer)
        .Operation("ChangeState", &BoushiMofli::ChangeState)
        .Operation("SetActiveRandom", &BoushiMofli::SetActiveRandom);
}

void BoushiMofli::Awake()
{
    ReportMissingSets();
    ChangeState(BoushiMofliState::NONE);
    engine::Log::Info("BoushiMofli:Start()");
}

// A state without a set shows no pose, and a costume without poses answers a tap with the general sound only.
void BoushiMofli::ReportMissingSets() const
{
    // The upper bound is the last costume by number, so a state added after GENTLE is checked only
    // if this bound moves with it.
    for (int value = static_cast<int>(BoushiMofliState::NONE); value <= static_cast<int>(BoushiMofliState::GENTLE);
         ++value)
    {
        const auto state = static_cast<BoushiMofliState>(value);
        const auto set = std::find_if(sourceObjectSets.begin(), sourceObjectSets.end(),
                                      [state](const BoushiMofliSourceSet& s) { return s.tgtState == state; });
        const std::string name = engine::EnumToString(state);
        if (set == sourceObjectSets.end())
            engine::Log::Error(GetGameObject().Path() + ": BoushiMofli has no source set for " + name);
        else if (state != BoushiMofliState::NONE && set->sources.empty())
            engine::Log::Error(GetGameObject().Path() + ": BoushiMofli's source set for " + name + " has no poses");
    }
}

const BoushiMofliSourceSet* BoushiMofli::CurSourceSet() const
{
    if (_curSourceSet < 0 || _curSourceSet >= static_cast<int>(sourceObjectSets.size()))
        return nullptr;
    return &sourceObjectSets[static_cast<std::size_t>(_curSourceSet)];
}

void BoushiMofli::ChangeState(BoushiMofliState state)
{
    // Taken before curState is overwritten, because observers need both values. By the time they
    // are called, curState already holds the new costume.
    const BoushiMofliState prev = curState;
    curState = state;
    for (IBoushiOnChangeState* observer : InterfaceHelper::FindObjects<IBoushiOnChangeState>())
        observer->OnChangeState(state, prev);
}

void BoushiMofli::OnChangeState(BoushiMofliState cur, BoushiMofliState prev)
{
    // Repeating a costume changes nothing, so a pose on show stays up. A repeated NONE goes
    // through: with the default curState, the call from Awake has NONE as both values and must
    // still set up the objects.
    if (cur != BoushiMofliState::NONE && cur == prev)
        return;
    if (const BoushiMofliSourceSet* old = CurSourceSet())
        old->SetSourcesActive(false);
    const auto found = std::find_if(sourceObjectSets.begin(), sourceObjectSets.end(),
                                    [cur](const BoushiMofliSourceSet& s) { return s.tgtState == cur; });
    // If two sets carry the same state, the first in the list is used; -1 makes CurSourceSet
    // return null.
    _curSourceSet = found == sourceObjectSets.end() ? -1 : static_cast<int>(found - sourceObjectSets.begin());
    for (int i = 0; i < static_cast<int>(sourceObjectSets.size()); ++i)
    {
        const BoushiMofliSourceSet& set = sourceObjectSets[static_cast<std::size_t>(i)];
        if (engine::GameObject* standing = set.defaultGameObj.Get())
            standing->SetActive(i == _curSourceSet);
        if (i != _curSourceSet)
            set.SetSourcesActive(false);
    }
    if (cur != BoushiMofliState::NONE)
        GetTransform().SetLocalScale({COSTUME_SCALE, COSTUME_SCALE, 0.0f});
}

void BoushiMofli::OnTouchBegan(engine::PointerEventData&)
{
    SetActiveRandom();
}

void BoushiMofli::SetActiveRandom()
{
    const BoushiMofliSourceSet* set = CurSourceSet();
    AudioManager* audio = AudioManager::Instance();
    if (curState == BoushiMofliState::NONE || !set || set->sources.empty())
    {
        if (audio)
            audio->PlayGeneralSE();
        return;
    }
    returnTimer = RETURN_SECONDS;
    if (engine::GameObject* standing = set->defaultGameObj.Get())
        standing->SetActive(false);
    // The list is not empty here, so there is an index to draw: three poses give 0, 1 or 2.
    const int k = engine::Random::Range(0, static_cast<int>(set->sources.size()));
    for (int i = 0; i < static_cast<int>(set->sources.size()); ++i)
        if (engine::GameObject* pose = set->sources[static_cast<std::size_t>(i)].gameObj.Get())
            pose->SetActive(i == k);
    const std::shared_ptr<engine::AudioClip>& clip = set->sources[static_cast<std::size_t>(k)].LocalizeClip();
    if (audio && clip)
        handle = audio->PlayManageSE(clip, handle);
}

void BoushiMofli::ShowStanding() const
{
    const BoushiMofliSourceSet* set = CurSourceSet();
    if (!set)
        return;
    if (engine::GameObject* standing = set->defaultGameObj.Get())
        standing->SetActive(true);
    set->SetSourcesActive(false);
}

void BoushiMofli::Update()
{
    if (returnTimer > 0.0f)
        returnTimer -= engine::Time::deltaTime();
    // Zero, the starting value, means no tap yet. A tap sets 1.0, and the countdown ends below
    // zero, for example 0.01 - 0.016 = -0.006. It then stays negative until the next tap, so a
    // line longer than the timer delays the return to standing until a later frame finds it
    // finished.
    if (returnTimer < 0.0f)
    {
        const AudioManager* audio = AudioManager::Instance();
        if (!audio || !audio->IsPlayingSE(handle))
            ShowStanding();
    }
}
