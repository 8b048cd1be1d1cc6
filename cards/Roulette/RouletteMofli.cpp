/*
 * Holds what the reactions share: null-tolerant helpers for sound and visibility, and the rules of
 * the common timeline. RouletteCommonReaction calls NextCommonState each frame and, when a state
 * is due, either runs an entry action or passes the state to EnterReport, which calls back to the
 * wheel.
 */
#include "cards/Roulette/RouletteMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(RouletteMofli)

namespace
{
// These must keep the numbers of RouletteCommonReaction::State, which is cast to and from int at
// the calls.
constexpr int CALL = 0;
constexpr int ANIMATION_PLAY = 1;
constexpr int COMPLETE = 2;
constexpr int COMPLETE_DELAY = 3;
} // namespace

void RouletteMofli::Describe(engine::TypeBuilder<RouletteMofli>& type)
{
    // The two callbacks are not registered; the wheel assigns them in its Start.
    type.Field("CallTime", &RouletteMofli::CallTime)
        .Field("CompleteTime", &RouletteMofli::CompleteTime)
        .Field("CompleteDelayTime", &RouletteMofli::CompleteDelayTime)
        .Operation("PlayReaction", &RouletteMofli::PlayReaction);
}

void RouletteMofli::PlayClip(const Clip& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

void RouletteMofli::PlayOneClip(const Clips& clips)
{
    if (clips.empty())
    {
        PlayClip(nullptr); // warns as a missing clip does
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()) - 1);
    PlayClip(clips[static_cast<std::size_t>(index)]);
}

void RouletteMofli::SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void RouletteMofli::SetActive(const engine::Component* component, bool active)
{
    if (component)
        component->GetGameObject().SetActive(active);
}

// The comparison is strict and the caller then restarts the clock, dropping any excess. With
// CallTime 1.5, an elapsed 1.49 plus a 0.02 frame gives 1.51, so the acted part begins and counts
// from 0.
int RouletteMofli::NextCommonState(int state, float& elapsed) const
{
    elapsed += engine::Time::deltaTime();
    if (state == CALL && elapsed > CallTime)
        return ANIMATION_PLAY;
    if (state == ANIMATION_PLAY && elapsed > CompleteTime)
        return COMPLETE;
    if (state == COMPLETE && elapsed > CompleteDelayTime)
        return COMPLETE_DELAY;
    return -1;
}

bool RouletteMofli::EnterReport(int state) const
{
    const std::function<void()>* action = state == COMPLETE         ? &OnCompleteReaction
                                          : state == COMPLETE_DELAY ? &OnCompleteReactionDelay
                                                                    : nullptr;
    if (!action)
        return false;
    // An unset callback is skipped, yet the state still counts as a report.
    if (*action)
        (*action)();
    return true;
}
