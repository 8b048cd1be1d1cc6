/*
 * Runs the colour panel: a tap spreads the next colour over the current one and swaps the Mofli's
 * pose with it. The next colour is drawn in advance: after SetColor the front shows the given
 * colour, while _curColorIndex already names the one to come, which the back shows. ChangeColor
 * builds the pose for that index and starts the transition, whose callback settles the pose and
 * calls SetColor with the same index, which draws the following one.
 */
#include "cards/Color/ColorPanel.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <string>

ENGINE_DEFINE_TYPE(ColorPanel)

void ColorPanel::Describe(engine::TypeBuilder<ColorPanel>& type)
{
    type.Field("_front", &ColorPanel::_front)
        .Field("_back", &ColorPanel::_back)
        .Field("_colors", &ColorPanel::_colors)
        .Field("_moflis", &ColorPanel::_moflis)
        .Field("_curColorIndex", &ColorPanel::_curColorIndex)
        .Field("_transitionController", &ColorPanel::_transitionController)
        .Field("_title", &ColorPanel::_title)
        .Operation("Setup", &ColorPanel::Setup)
        .Operation("SetColor", &ColorPanel::SetColor);
}

void ColorPanel::CheckLists()
{
    // Setup can run again, so the lists are reported once only. Short lists are logged, not
    // refused: a single colour repeats, and a colour without a pose changes without one.
    if (_checkedLists)
        return;
    _checkedLists = true;
    const std::string name = GetGameObject().Name();
    if (_colors.size() < 2)
        engine::Log::Error("ColorPanel " + name + ": " + std::to_string(_colors.size()) +
                           " colours; a change needs at least two");
    if (_moflis.size() < _colors.size())
        engine::Log::Error("ColorPanel " + name + ": " + std::to_string(_moflis.size()) + " poses for " +
                           std::to_string(_colors.size()) + " colours");
}

void ColorPanel::Setup()
{
    CheckLists();
    if (!_colors.empty())
    {
        // This is the colour to show first; SetColor then replaces _curColorIndex with the next
        // one.
        _curColorIndex = engine::Random::Range(0, static_cast<int>(_colors.size()));
        SetColor(_curColorIndex);
    }
    if (ColorEffectController* controller = _transitionController.Get())
        controller->SetIsPlayingTransition(false);
    _isFirstTouched = false;
}

void ColorPanel::SetColor(int index)
{
    const int count = static_cast<int>(_colors.size());
    if (index < 0 || index >= count)
        return;
    if (engine::SpriteRenderer* front = _front.Get())
        front->color = _colors[static_cast<std::size_t>(index)];
    // Stored first because GetColorIndex leaves out whatever _curColorIndex holds; the next line
    // overwrites it with the draw.
    _curColorIndex = index;
    _curColorIndex = GetColorIndex();
    if (engine::SpriteRenderer* back = _back.Get())
        back->color = _colors[static_cast<std::size_t>(_curColorIndex)];
    // Chosen by index, the colour now in front, not by _curColorIndex, which has moved on.
    if (VyxColorBegin* title = _title.Get())
        title->SetColor(index == DARK_TITLE_COLOR ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f)
                                                  : engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                        engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

int ColorPanel::GetColorIndex() const
{
    const int count = static_cast<int>(_colors.size());
    if (count < 2)
        return 0; // nothing else to draw: the one colour again
    // One draw among the other indices, in order, skipping the current one.
    const int drawn = engine::Random::Range(0, count - 1);
    // With 5 colours and 2 current, the draws 0, 1, 2, 3 become 0, 1, 3, 4, so each other colour
    // is equally likely.
    return drawn >= _curColorIndex ? drawn + 1 : drawn;
}

ColorMofli* ColorPanel::MakePose(int index)
{
    if (index < 0 || index >= static_cast<int>(_moflis.size()) || !_moflis[static_cast<std::size_t>(index)])
        return nullptr;
    engine::GameObject& made = engine::Instantiate(*_moflis[static_cast<std::size_t>(index)], &GetTransform());
    made.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    ColorMofli* pose = made.GetComponent<ColorMofli>();
    if (!pose)
    {
        engine::Log::Error("ColorPanel: the pose template of colour " + std::to_string(index) + " has no ColorMofli");
        engine::Destroy(made);
    }
    return pose;
}

void ColorPanel::ChangeColor(glm::vec3 pos)
{
    ColorEffectController* controller = _transitionController.Get();
    if (!controller)
        return;
    controller->PlayRipple(pos);
    // Every tap gets its ripple, but one during a transition goes no further; otherwise a second
    // pose would be built for the same colour.
    if (controller->IsPlayingTransition())
        return;
    ColorMofli* next = MakePose(_curColorIndex);
    if (next)
    {
        next->SetOrderInLayer(REVEALING_ORDER);
        // The opposite of the settled pose's setting: inside the mask the new pose appears, and
        // outside it the old one remains.
        next->SetMaskIntraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    }
    const engine::Ref<ColorPanel> self(this);
    const engine::Ref<ColorMofli> pose(next);
    controller->PlayTransition(pos,
                               [self, pose]
                               {
                                   ColorPanel* panel = self.Get();
                                   if (!panel)
                                       return;
                                   // Without a new pose the old one stays, and the colour still
                                   // changes.
                                   if (ColorMofli* settled = pose.Get())
                                       panel->SetNextMofli(settled);
                                   panel->SetColor(panel->_curColorIndex);
                               });
    // Must come before Play: if the transition had no template, its callback has already run and
    // _curMofli is the new pose, whose sound would be cut at once.
    if (ColorMofli* current = _curMofli.Get())
        current->StopSE();
    if (next)
        next->Play();
}

void ColorPanel::SetNextMofli(ColorMofli* mofli)
{
    // The test against mofli keeps a pose that is passed in again from being destroyed.
    if (ColorMofli* old = _curMofli.Get(); old && old != mofli)
        engine::Destroy(old->GetGameObject());
    _curMofli = mofli;
    if (mofli)
    {
        mofli->SetOrderInLayer(SHOWN_ORDER);
        mofli->SetMaskIntraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    }
}

void ColorPanel::OnTouchBegan(engine::PointerEventData& eventData)
{
    // Stops ColorMain's inviting ripples until Setup clears it.
    _isFirstTouched = true;
    VyxCommon::OnTouchBegan(eventData);
    ChangeColor(eventData.pointerPressRaycast.worldPosition);
}
