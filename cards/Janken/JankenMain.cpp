/*
 * Runs the game by moving the current Mofli between states and keeping the panels and hand buttons
 * in step. Panel A sends it to Start, a hand button passes it the throw, and panel B sends it back
 * to Base. In the other direction, Start gives the manager callbacks that show panel B, end the
 * game, or free the hands again on a draw.
 */
#include "cards/Janken/JankenMain.h"

#include "cards/Janken/JankenMofli.h"
#include "cards/Janken/JankenMofliManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(JankenMain)

void JankenMain::Describe(engine::TypeBuilder<JankenMain>& type)
{
    type.Field("_mofli", &JankenMain::_mofli)
        .Field("_frontA", &JankenMain::_frontA)
        .Field("_frontB", &JankenMain::_frontB)
        .Field("_buttons", &JankenMain::_buttons)
        .Operation("OnClickedFrontA", &JankenMain::OnClickedFrontA)
        .Operation("OnClickedFrontB", &JankenMain::OnClickedFrontB);
}

void JankenMain::Start()
{
    JankenMofliManager* manager = _mofli.Get();
    if (!manager)
        return;
    // The callbacks hold a Ref instead of this, so they do nothing once the card is gone.
    const engine::Ref<JankenMain> self(this);
    // Setup comes before the first ChangeState, so the callbacks are handed over before the Mofli
    // starts to speak.
    manager->Setup(
        [self]()
        {
            if (self)
                Show(self->_frontB, true);
        },
        [self]()
        {
            if (self)
                self->OnClickedFrontB();
        },
        [self](JankenMofli::State state)
        {
            if (self && state == JankenMofli::State::Draw)
                self->InitButtons();
        });
    if (JankenMofli* mofli = CurMofli())
        mofli->ChangeState(JankenMofli::State::Speak);
    Show(_frontB, false);
}

void JankenMain::OnClickedFrontA()
{
    if (JankenMofli* mofli = CurMofli())
        mofli->ChangeState(JankenMofli::State::Start);
    Show(_frontA, false);
}

// Reached from panel B and from the manager's second callback; both leave the card ready for a new
// game.
void JankenMain::OnClickedFrontB()
{
    if (JankenMofli* mofli = CurMofli())
        mofli->ChangeState(JankenMofli::State::Base);
    Show(_frontB, false);
    Show(_frontA, true);
    InitButtons();
}

void JankenMain::OnClickedJankenButton(enum JankenButton::Type type)
{
    JankenMofli* mofli = CurMofli();
    if (!mofli)
        return;
    using State = JankenMofli::State;
    const State state = mofli->CurState();
    // A hand counts only in these four states; otherwise neither the Mofli nor the buttons change.
    // The draw states are among them so that a tie can be thrown again.
    if (state != State::Janken && state != State::JankenIdle && state != State::Draw && state != State::DrawIdle)
        return;
    mofli->Janken(type);
    // The chosen hand keeps its colour and stays enabled: after Goo, only Choki and Pa grey out,
    // until InitButtons.
    for (const engine::Ref<JankenButton>& ref : _buttons)
        if (JankenButton* button = ref.Get(); button && button->CurType() != type)
            button->OnDeSelected();
}

JankenMofli* JankenMain::CurMofli() const
{
    const JankenMofliManager* manager = _mofli.Get();
    // Null without a manager, so callers test the result before use.
    return manager ? manager->CurMofli() : nullptr;
}

void JankenMain::InitButtons()
{
    for (const engine::Ref<JankenButton>& ref : _buttons)
        if (JankenButton* button = ref.Get())
            button->Init();
}

void JankenMain::Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* go = object.Get())
        go->SetActive(shown);
}
