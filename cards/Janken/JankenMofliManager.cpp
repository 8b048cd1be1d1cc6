/*
 * Connects a group of opponents to the card and keeps one of them active. Setup hands each
 * opponent callbacks that lead back through Relay, then shows the starting one. Relay switches the
 * touch area on in Base and off in Start, and plays the result sound, before passing the state on.
 * A tap reaches OnTouchBegan, which draws another index and lets ChangeMofli swap the active
 * object.
 */
#include "cards/Janken/JankenMofliManager.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxElement.h"

#include <string>

ENGINE_DEFINE_TYPE(JankenMofliManager)

void JankenMofliManager::Describe(engine::TypeBuilder<JankenMofliManager>& type)
{
    type.Field("_moflis", &JankenMofliManager::_moflis)
        .Field("_vyxElement", &JankenMofliManager::_vyxElement)
        .Field("_winSE", &JankenMofliManager::_winSE)
        .Field("_looseSE", &JankenMofliManager::_looseSE)
        .Operation("ChangeMofli", &JankenMofliManager::ChangeMofli);
}

void JankenMofliManager::Setup(std::function<void()> onComplete, std::function<void()> onTimeoutComplete,
                               std::function<void(JankenMofli::State)> onChangedState)
{
    // The callbacks are stored in the opponents, so they hold a Ref and look the manager up on
    // each call instead of keeping a bare pointer.
    const engine::Ref<JankenMofliManager> self(this);
    for (const engine::Ref<JankenMofli>& ref : _moflis)
    {
        JankenMofli* mofli = ref.Get();
        if (!mofli)
            continue;
        mofli->OnChangedState = [self, onComplete, onChangedState](JankenMofli::State state)
        {
            if (JankenMofliManager* manager = self.Get())
                manager->Relay(state, onComplete, onChangedState);
        };
        mofli->OnTimeoutComplete = [onTimeoutComplete]()
        {
            if (onTimeoutComplete)
                onTimeoutComplete();
        };
    }
    // The second opponent is the one shown first; a scene with fewer shows the first rather than reading past it.
    if (_moflis.size() <= FIRST_SHOWN)
    {
        engine::Log::RuntimeError(GetGameObject().Path() + ": the janken card needs at least two opponents, it has " +
                                  std::to_string(_moflis.size()));
        // With an empty list the range check in ChangeMofli turns this into a no-op.
        ChangeMofli(0);
        return;
    }
    // Comes after the callbacks are set, because entering Base must reach Relay to switch touch
    // on.
    ChangeMofli(FIRST_SHOWN);
}

void JankenMofliManager::Relay(JankenMofli::State state, const std::function<void()>& onComplete,
                               const std::function<void(JankenMofli::State)>& onChangedState)
{
    AudioManager* audio = AudioManager::Instance();
    switch (state)
    {
    case JankenMofli::State::Base:
        SetTouch(true);
        break;
    case JankenMofli::State::Start:
        SetTouch(false);
        break;
    case JankenMofli::State::Win:
    case JankenMofli::State::Loose:
        // Win is the opponent's result, so the child hears _looseSE for it and _winSE for Loose.
        if (audio)
            audio->PlaySE(state == JankenMofli::State::Win ? _looseSE : _winSE);
        if (onComplete)
            onComplete();
        break;
    default:
        break;
    }
    // Forwarded for every state, after this class has reacted and onComplete has run.
    if (onChangedState)
        onChangedState(state);
}

void JankenMofliManager::ChangeMofli(int index)
{
    if (index < 0 || index >= static_cast<int>(_moflis.size()))
        return;
    for (const engine::Ref<JankenMofli>& ref : _moflis)
        if (JankenMofli* mofli = ref.Get())
            mofli->GetGameObject().SetActive(false);
    JankenMofli* next = _moflis[static_cast<std::size_t>(index)].Get();
    // Set before ChangeState, so listeners that ask for the current opponent during the Base
    // notification get the new one.
    _curMofli.Reset(next);
    _curMofliIndex = index;
    if (next)
    {
        next->GetGameObject().SetActive(true);
        next->ChangeState(JankenMofli::State::Base);
    }
    // Also runs when the chosen entry is empty; CurMofli then gives null although the index has
    // moved.
    if (OnChangedMofli)
        OnChangedMofli();
}

void JankenMofliManager::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    const int count = static_cast<int>(_moflis.size());
    // A single opponent leaves nothing to swap to, and the draw below would have an empty range.
    if (count < 2)
        return;
    // One draw over the other indices in ascending order, so the one shown is never picked again.
    const int pick = engine::Random::Range(0, count - 1);
    // With three opponents and index 1 shown, pick is 0 or 1: 0 stays 0, and 1 moves up to 2.
    ChangeMofli(pick < _curMofliIndex ? pick : pick + 1);
}

void JankenMofliManager::SetTouch(bool on)
{
    if (VyxElement* element = _vyxElement.Get())
        element->SetEnabled(on);
}
