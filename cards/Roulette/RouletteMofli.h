#pragma once

#include "cards/Roulette/RouletteRouletteItem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <vector>

class SequencialObjectController;

// A reaction of the mascot to one outcome of the wheel: a call of the outcome's name, then the acted part, then
// two reports to the wheel. It steps only while its object is active.
class RouletteMofli : public engine::Behaviour
{
    ENGINE_TYPE(RouletteMofli, engine::Behaviour)
public:
    using ItemType = RouletteRouletteItem::ItemType;
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    std::function<void()> OnCompleteReaction;      // run on entering Complete
    std::function<void()> OnCompleteReactionDelay; // run on entering CompleteDelay
    float CallTime = 1.5f;                         // seconds
    float CompleteTime = 3.0f;
    float CompleteDelayTime = 3.0f;

    virtual ItemType GetItemType() const { return ItemType::StrangeFace; }
    virtual void PlayReaction() {}

    // One-shot plays. "One clip" of an array is the one at a draw from [0, length - 1): the last clip is never
    // chosen, and a single clip always plays.
    static void PlayClip(const Clip& clip);
    static void PlayOneClip(const Clips& clips);
    static void SetActive(engine::GameObject* object, bool active);
    static void SetActive(const engine::Component* component, bool active);

protected:
    // The entry actions of the call and of the acted part, and each frame's step of the acted part, of the
    // reactions that share the common states.
    virtual void OnEnterCall() {}
    virtual void OnEnterAnimationPlay() {}
    virtual void OnAnimationPlayStep() {}
    // The common states by number: Call 0, AnimationPlay 1, Complete 2, CompleteDelay 3. Adds the frame time to
    // `elapsed` and gives the state the reaction moves on to, or -1 to stay.
    int NextCommonState(int state, float& elapsed) const;
    // Complete and CompleteDelay report to the wheel; false for the other states.
    bool EnterReport(int state) const;
};
