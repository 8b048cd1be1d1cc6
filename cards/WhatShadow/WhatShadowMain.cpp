/*
 * Runs the rounds of the door game by reacting to the door's state events. GenerateAnswer makes a
 * random character and slides it to the centre, and its arrival makes the door tappable. Opend has
 * the Mofli and the title name the character and shows the reset board; the board closes the door,
 * and Closed sends the old character off while the next comes in. _answers ties the steps
 * together: newcomers join at the back, and the front entry is the one acted on.
 */
#include "cards/WhatShadow/WhatShadowMain.h"

#include "cards/WhatShadow/WhatShadowAnswer.h"
#include "cards/WhatShadow/WhatShadowMofli.h"
#include "cards/WhatShadow/WhatShadowTitleText.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxMessage.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(WhatShadowMain)

void WhatShadowMain::Describe(engine::TypeBuilder<WhatShadowMain>& type)
{
    type.Field("_door", &WhatShadowMain::_door)
        .Field("_generateAnswerPoint", &WhatShadowMain::_generateAnswerPoint)
        .Field("_centerPoint", &WhatShadowMain::_centerPoint)
        .Field("_destroyAnswerPoint", &WhatShadowMain::_destroyAnswerPoint)
        .Field("_mofli", &WhatShadowMain::_mofli)
        .Field("_answerPrefabs", &WhatShadowMain::_answerPrefabs)
        .Field("_titleText", &WhatShadowMain::_titleText)
        .Field("_resetBoard", &WhatShadowMain::_resetBoard)
        .Field("_darkBackground", &WhatShadowMain::_darkBackground)
        .Operation("GenerateAnswer", &WhatShadowMain::GenerateAnswer)
        .Operation("OnTouchResetBorad", &WhatShadowMain::OnTouchResetBorad);
}

void WhatShadowMain::Start()
{
    // Subscribing here is early enough even if the door's Start has already reported Def, since
    // that state is ignored below.
    if (WhatShadowDoor* door = _door.Get())
        door->DoorStateChanged.AddListener(*this, &WhatShadowMain::OnDoorStateChanged);
    GenerateAnswer();
    ShowResetBoard(false);
    if (_darkBackground)
        _darkBackground->SetActive(true);
}

void WhatShadowMain::OnDestroy()
{
    // Takes back the subscription from Start, so the door does not call into a destroyed object.
    if (WhatShadowDoor* door = _door.Get())
        door->DoorStateChanged.RemoveListener(*this, &WhatShadowMain::OnDoorStateChanged);
}

WhatShadowAnswer* WhatShadowMain::First() const
{
    return _answers.empty() ? nullptr : _answers.front().Get();
}

void WhatShadowMain::GenerateAnswer()
{
    if (_answerPrefabs.empty() || !_generateAnswerPoint || !_centerPoint)
    {
        engine::Log::Error(GetGameObject().Path() + ": no character templates or points to bring one in");
        return;
    }
    // Each draw is independent of the one before, so the same character may come twice running.
    const int pick = engine::Random::Range(0, static_cast<int>(_answerPrefabs.size()));
    const std::shared_ptr<engine::GameObject>& prefab = _answerPrefabs[static_cast<std::size_t>(pick)];
    if (!prefab)
        return;
    engine::GameObject& copy = engine::Instantiate(*prefab);
    auto* answer = copy.GetComponent<WhatShadowAnswer>();
    if (!answer)
    {
        engine::Log::Error(GetGameObject().Path() + ": character template " + prefab->Name() +
                           " has no WhatShadowAnswer");
        // The copy is already in the scene but not in _answers, so nothing would remove it later.
        engine::Destroy(copy);
        return;
    }
    copy.GetTransform().SetPosition(_generateAnswerPoint->Position());
    // The slide ends some frames later, so the callback holds a Ref and asks it for the door on
    // arrival instead of keeping a raw pointer.
    const engine::Ref<WhatShadowDoor> door = _door;
    answer->Move(_centerPoint->Position(),
                 [door]
                 {
                     if (WhatShadowDoor* arrivedAt = door.Get())
                         arrivedAt->SetCanTouch(true);
                 });
    _answers.emplace_back(answer);
}

void WhatShadowMain::OnTouchResetBorad()
{
    ShowResetBoard(false);
    // Only starts the closing. The next round begins in OnClosed, once the animation is through
    // and the characters can swap unseen.
    if (WhatShadowDoor* door = _door.Get())
        door->ChangeState(WhatShadowDoor::DoorState::Closing);
}

void WhatShadowMain::OnDoorStateChanged(WhatShadowDoor::DoorState state)
{
    switch (state)
    {
    case WhatShadowDoor::DoorState::Opening:
        if (_darkBackground)
            _darkBackground->SetActive(false);
        break;
    case WhatShadowDoor::DoorState::Opend:
        OnOpend();
        break;
    case WhatShadowDoor::DoorState::Closed:
        OnClosed();
        break;
    case WhatShadowDoor::DoorState::Closing:
    case WhatShadowDoor::DoorState::Def:
        break;
    }
}

void WhatShadowMain::OnOpend()
{
    // The front entry is the character behind the door once the previous one has been erased by
    // its leaving callback.
    WhatShadowAnswer* first = First();
    if (!first)
        return;
    if (WhatShadowMofli* mofli = _mofli.Get())
        mofli->Answer(first->AnswerIndex());
    first->SetCanTouch(true);
    // Entry 0 is the title for nobody, hence the shift: AnswerIndex 2 plays _answerClips[2] and
    // shows _titles[3].
    if (WhatShadowTitleText* title = _titleText.Get())
        title->ChangeTitle(first->AnswerIndex() + 1);
    ShowResetBoard(true);
}

void WhatShadowMain::OnClosed()
{
    // Taken before GenerateAnswer adds the newcomer. With an empty list, First() called afterwards
    // would return the newcomer and send it straight off again.
    const engine::Ref<WhatShadowAnswer> leaving = First();
    if (leaving)
        leaving->SetCanTouch(false);
    if (_darkBackground)
        _darkBackground->SetActive(true);
    GenerateAnswer();
    if (leaving && _destroyAnswerPoint)
    {
        // Both references are captured by value because the slide outlives this call, and either
        // object may be gone when it ends.
        const engine::Ref<WhatShadowMain> self = this;
        leaving->Move(_destroyAnswerPoint->Position(),
                      [self, leaving]
                      {
                          WhatShadowMain* main = self.Get();
                          WhatShadowAnswer* gone = leaving.Get();
                          if (!main || !gone)
                              return;
                          engine::Destroy(gone->GetGameObject());
                          // Erasing by value rather than by position takes out just the one that
                          // left: {old, new} becomes {new}, and the newcomer moves to the front
                          // for the next OnOpend.
                          std::erase(main->_answers, leaving);
                      });
    }
    // The Mofli and the title change at once, without waiting for either slide.
    if (WhatShadowMofli* mofli = _mofli.Get())
        mofli->ChangeState(WhatShadowMofli::MofliState::Next);
    if (WhatShadowTitleText* title = _titleText.Get())
        title->ChangeTitle(0);
}

void WhatShadowMain::ShowResetBoard(bool shown)
{
    if (VyxMessage* board = _resetBoard.Get())
        board->GetGameObject().SetActive(shown);
}
