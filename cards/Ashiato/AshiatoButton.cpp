/*
 * Swaps between a still picture and an answer animation on one quiz button, and decides at a touch
 * which of two callbacks to fire. AshiatoMain drives a round in a fixed order: Setup shrinks the
 * button and arms the end-of-scaling callback, SetIndex gives it a trail, and ScaleUp starts the
 * growth whose end turns touch on. A touch then compares the button's own index with the one
 * AshiatoMain holds for the current question.
 */
#include "cards/Ashiato/AshiatoButton.h"

#include "cards/Ashiato/AshiatoMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/EaserScaleOnUpdate.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxElement.h"

#include <array>

ENGINE_DEFINE_TYPE(AshiatoButton)

void AshiatoButton::Describe(engine::TypeBuilder<AshiatoButton>& type)
{
    type.Field("_aos", &AshiatoButton::_aos)
        .Field("_soc", &AshiatoButton::_soc)
        .Field("_main", &AshiatoButton::_main)
        .Field("_easerScale", &AshiatoButton::_easerScale)
        .Field("_vyxElement", &AshiatoButton::_vyxElement)
        .Field("_curIndex", &AshiatoButton::_curIndex)
        .Field("_ahiru", &AshiatoButton::_ahiru)
        .Field("_kaeru", &AshiatoButton::_kaeru)
        .Field("_kitsune", &AshiatoButton::_kitsune)
        .Field("_niwatori", &AshiatoButton::_niwatori)
        .Field("_saru", &AshiatoButton::_saru)
        .Field("_shika", &AshiatoButton::_shika)
        .Field("_uma", &AshiatoButton::_uma)
        .Field("_usagi", &AshiatoButton::_usagi)
        .Field("_zou", &AshiatoButton::_zou)
        .Field("_tire", &AshiatoButton::_tire)
        .Operation("SetIndex", &AshiatoButton::SetIndex)
        .Operation("PlayGoodSeq", &AshiatoButton::PlayGoodSeq)
        .Operation("Setup", &AshiatoButton::Setup)
        .Operation("ScaleUp", &AshiatoButton::ScaleUp)
        .Operation("EnabledVyxElement", &AshiatoButton::EnabledVyxElement);
}

// Undoes what PlayGoodSeq did in the round before: the animation object goes off and the picture
// object comes back on before a picture is selected.
void AshiatoButton::SetIndex(int index)
{
    _curIndex = index;
    if (SequencialObjectController* soc = _soc.Get())
        soc->GetGameObject().SetActive(false);
    if (ActiveObjectSelector* aos = _aos.Get())
    {
        aos->GetGameObject().SetActive(true);
        aos->SelectObjectByIndex(index);
    }
}

const std::string* AshiatoButton::SequenceName(int index) const
{
    // The order here is the trail index, so it has to match the pictures and trails: 0 gives
    // _ahiru, 4 gives _saru, and 9 gives _tire, the same 9 as AshiatoAshiatoPlayer::TIRE_INDEX.
    const std::array<const std::string*, 10> names{&_ahiru, &_kaeru, &_kitsune, &_niwatori, &_saru,
                                                   &_shika, &_uma,   &_usagi,   &_zou,      &_tire};
    // The negative test must come first, because a negative int cast to size_t turns into a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        return nullptr;
    return names[static_cast<std::size_t>(index)];
}

// An index without a name returns before anything is switched, so the picture stays visible.
void AshiatoButton::PlayGoodSeq(int index)
{
    const std::string* name = SequenceName(index);
    if (!name)
        return;
    if (ActiveObjectSelector* aos = _aos.Get())
        aos->GetGameObject().SetActive(false);
    if (SequencialObjectController* soc = _soc.Get())
    {
        // The object is activated before its sequence is started, so the animation does not begin
        // on an inactive object.
        soc->GetGameObject().SetActive(true);
        soc->PlaySequence(*name);
    }
}

// Without an easer neither the shrinking nor the callback is set up, and touch is then not enabled
// from here. The touch switch itself is left as it was; AshiatoMain turns it off.
void AshiatoButton::Setup()
{
    EaserScaleOnUpdate* easer = _easerScale.Get();
    if (!easer)
        return;
    easer->GetTransform().SetLocalScale(glm::vec3(0.0f));
    // The lambda holds a Ref instead of a raw `this`, so it can test whether the button still
    // exists when the scaling ends.
    const engine::Ref<AshiatoButton> self(this);
    easer->OnEndScaling = [self]()
    {
        if (self)
            self->EnabledVyxElement(true);
    };
}

void AshiatoButton::ScaleUp()
{
    if (EaserScaleOnUpdate* easer = _easerScale.Get())
    {
        easer->_tgtScale = glm::vec3(1.0f);
        easer->EaseScale();
    }
}

void AshiatoButton::EnabledVyxElement(bool enabled)
{
    if (VyxElement* element = _vyxElement.Get())
        element->SetEnabled(enabled);
}

void AshiatoButton::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    const AshiatoMain* main = _main.Get();
    // With no AshiatoMain to compare against, the touch counts as a wrong answer.
    if (main && _curIndex == main->CurIndex())
    {
        PlayGoodSeq(_curIndex);
        // The callback is copied before the call, so a handler that replaces OnCorrect does not
        // destroy the function while it runs.
        if (const std::function<void()> callback = OnCorrect)
            callback();
    }
    else if (const std::function<void()> callback = OnInCorrect)
        callback();
}
