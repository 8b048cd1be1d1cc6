/*
 * Runs the quiz as a chain of callbacks between the trail player, the mascot and the buttons. Play
 * draws a trail and starts the player; its OnComplete puts the mascot into Speak, and the end of
 * the speech calls SetButtons, which deals out the answers and pops the buttons up. A right touch
 * moves the mascot to Good, which brings up the front panel and turns touch off; a wrong one moves
 * it to Bad and leaves the buttons usable. _curIndex ties the round together: the player shows it
 * and the buttons are checked against it.
 */
#include "cards/Ashiato/AshiatoMain.h"

#include "cards/Ashiato/AshiatoAshiatoPlayer.h"
#include "cards/Ashiato/AshiatoButton.h"
#include "cards/Ashiato/AshiatoMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(AshiatoMain)

void AshiatoMain::Describe(engine::TypeBuilder<AshiatoMain>& type)
{
    type.Field("_mofli", &AshiatoMain::_mofli)
        .Field("_ashiatoPlayer", &AshiatoMain::_ashiatoPlayer)
        .Field("_buttons", &AshiatoMain::_buttons)
        .Field("_front", &AshiatoMain::_front)
        .Field("_showButtonsSE", &AshiatoMain::_showButtonsSE)
        .Field("_goodSE", &AshiatoMain::_goodSE)
        .Field("_badSE", &AshiatoMain::_badSE)
        .Field("_curIndex", &AshiatoMain::_curIndex)
        .Field("_ashiatoCount", &AshiatoMain::_ashiatoCount)
        .Operation("Play", &AshiatoMain::Play)
        .Operation("SetButtons", &AshiatoMain::SetButtons);
}

namespace
{

void PlaySE(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

} // namespace

// The counts are corrected first because Wire and Play rely on them, and the callbacks are
// attached before Play causes the first state change.
void AshiatoMain::Start()
{
    CheckCounts();
    Wire();
    ShowFront(false);
    SwitchButtonsOff();
    Play();
}

// A bad count would index past the trails or make the drawing of distinct wrong answers endless.
void AshiatoMain::CheckCounts()
{
    const std::string where = GetGameObject().Path();
    if (_buttons.size() > static_cast<std::size_t>(TRAIL_COUNT))
    {
        engine::Log::RuntimeError(where + ": " + std::to_string(_buttons.size()) + " answer buttons, at most " +
                                  std::to_string(TRAIL_COUNT) + "; the rest are hidden");
        // The surplus buttons are hidden before the resize, since afterwards Buttons() no longer
        // reaches them.
        for (std::size_t i = TRAIL_COUNT; i < _buttons.size(); ++i)
            if (AshiatoButton* button = _buttons[i].Get())
            {
                button->EnabledVyxElement(false);
                button->GetGameObject().SetActive(false);
            }
        _buttons.resize(TRAIL_COUNT);
    }
    const AshiatoAshiatoPlayer* player = _ashiatoPlayer.Get();
    const int trails = player ? static_cast<int>(std::min<std::size_t>(player->_soces.size(), TRAIL_COUNT)) : 0;
    if (_ashiatoCount < 1 || _ashiatoCount > TRAIL_COUNT)
        engine::Log::RuntimeWarning(where + ": _ashiatoCount " + std::to_string(_ashiatoCount) + " is outside 1 to " +
                                    std::to_string(TRAIL_COUNT));
    // The upper bound is at least 1 because std::clamp needs its low bound not to exceed its high
    // one. With 7 trails a count of 10 becomes 7; with no player or no trails it becomes 1.
    _ashiatoCount = std::clamp(_ashiatoCount, 1, std::max(1, trails));
}

// Each callback captures a Ref and tests it when called, so one that fires after this object is
// gone does nothing.
void AshiatoMain::Wire()
{
    const engine::Ref<AshiatoMain> self(this);
    AshiatoMofli* mofli = _mofli.Get();
    if (AshiatoAshiatoPlayer* player = _ashiatoPlayer.Get())
        player->OnComplete = [self]()
        {
            if (self && self->_mofli)
                self->_mofli->ChangeState(AshiatoMofli::State::Speak);
        };
    for (AshiatoButton* button : Buttons())
    {
        button->OnCorrect = [self]()
        {
            if (!self)
                return;
            if (AshiatoMofli* m = self->_mofli.Get())
                m->ChangeState(AshiatoMofli::State::Good);
            // With a mascot the panel is already up by now, because ChangeState(Good) reaches
            // OnMofliChanged before it returns. This call covers a board without one.
            self->ShowFront(true);
        };
        button->OnInCorrect = [self]()
        {
            if (self && self->_mofli)
                self->_mofli->ChangeState(AshiatoMofli::State::Bad);
        };
    }
    if (!mofli)
        return;
    mofli->OnCompleteSpeak = [self]()
    {
        if (self)
            self->SetButtons();
    };
    mofli->OnChangedState = [self](AshiatoMofli::State state)
    {
        if (self)
            self->OnMofliChanged(state);
    };
}

// Base and Speak need nothing here. Bad only makes a sound, so the player can try another button,
// while Good also ends the answering.
void AshiatoMain::OnMofliChanged(AshiatoMofli::State state)
{
    if (state == AshiatoMofli::State::Bad)
        PlaySE(_badSE);
    else if (state == AshiatoMofli::State::Good)
    {
        PlaySE(_goodSE);
        ShowFront(true);
        SwitchButtonsOff();
    }
}

// Starts a round. Touch is not switched off here: Start does that before the first round, and the
// Good state does it after a right answer. The buttons stay at zero scale until SetButtons runs.
void AshiatoMain::Play()
{
    _curIndex = engine::Random::Range(0, _ashiatoCount);
    if (AshiatoMofli* mofli = _mofli.Get())
        mofli->ChangeState(AshiatoMofli::State::Base);
    if (AshiatoAshiatoPlayer* player = _ashiatoPlayer.Get())
        player->Play(_curIndex);
    for (AshiatoButton* button : Buttons())
        button->Setup();
    ShowFront(false);
}

void AshiatoMain::SetButtons()
{
    // This list has no empty entries, so `right` is a position among the existing buttons and may
    // differ from the position in _buttons.
    const std::vector<AshiatoButton*> buttons = Buttons();
    if (buttons.empty())
        return;
    const int right = engine::Random::Range(0, static_cast<int>(buttons.size()));
    buttons[static_cast<std::size_t>(right)]->SetIndex(_curIndex);
    // Seeding the list with the right answer keeps it from also turning up as a wrong one. For
    // example, with three buttons, _curIndex 4 and right 1, button 0 may draw 7, making the list
    // {4, 7}; if button 2 then draws 7 or 4, it draws again until it gets something else.
    std::vector<int> given{_curIndex};
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    {
        if (i == right)
            continue;
        // Wrong answers come from all TRAIL_COUNT indices and not just the first _ashiatoCount, so
        // there are enough of them even when few trails are asked about. With ten buttons, the
        // last draw has a single free index left to hit.
        int index = engine::Random::Range(0, TRAIL_COUNT);
        while (std::find(given.begin(), given.end(), index) != given.end())
            index = engine::Random::Range(0, TRAIL_COUNT);
        given.push_back(index);
        buttons[static_cast<std::size_t>(i)]->SetIndex(index);
    }
    // The buttons grow only after all indices are set, so no button appears with the previous
    // round's picture.
    for (AshiatoButton* button : buttons)
    {
        PlaySE(_showButtonsSE);
        button->ScaleUp();
    }
}

void AshiatoMain::SwitchButtonsOff()
{
    for (AshiatoButton* button : Buttons())
        button->EnabledVyxElement(false);
}

void AshiatoMain::ShowFront(bool shown)
{
    if (engine::GameObject* front = _front.Get())
        front->SetActive(shown);
}

// Skips references that are empty or whose button is gone. The raw pointers are meant for
// immediate use; callers fetch a new list each time and do not store it.
std::vector<AshiatoButton*> AshiatoMain::Buttons() const
{
    std::vector<AshiatoButton*> buttons;
    for (const engine::Ref<AshiatoButton>& ref : _buttons)
        if (AshiatoButton* button = ref.Get())
            buttons.push_back(button);
    return buttons;
}
