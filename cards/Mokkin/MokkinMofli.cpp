/*
 * Moves the mascot's hands in turn as keys are struck, and changes the xylophone's form when the
 * mascot is tapped. ChangeState stores the form and tells the listeners found through the
 * interface; the mascot implements that interface too, and takes its new pictures in
 * OnChangeState.
 */
#include "cards/Mokkin/MokkinMofli.h"

#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(MokkinMofli)

void MokkinMofli::Describe(engine::TypeBuilder<MokkinMofli>& type)
{
    type.Field("spriteSets", &MokkinMofli::spriteSets)
        .Field("mofliSp", &MokkinMofli::mofliSp)
        .Field("handsSp", &MokkinMofli::handsSp)
        .Operation("OnTouchKey", &MokkinMofli::OnTouchKey);
}

void MokkinMofli::OnTouchKey()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    const bool right = _nextHandDirection == MokkinMofliHandDirection::RIGHT;
    if (_soc)
        _soc->PlaySequence(right ? "right" : "left");
    // The side flips even when there is no sequence controller to play it, so it follows the
    // strikes.
    _nextHandDirection = right ? MokkinMofliHandDirection::LEFT : MokkinMofliHandDirection::RIGHT;
}

void MokkinMofli::ChangeState(MokkinState next)
{
    _state = next;
    for (IMokkinOnChangeState* listener : InterfaceHelper::FindObjects<IMokkinOnChangeState>())
        listener->OnChangeState(next);
}

void MokkinMofli::OnTouchBegan(engine::PointerEventData&)
{
    const float r = engine::Random::Value();
    switch (_state)
    {
    // A draw below 0.3 leads to MOTEKIN, otherwise to TEKKIN; no case here picks the form already
    // shown.
    case MokkinState::MOKKIN:
        ChangeState(r < 0.3f ? MokkinState::MOTEKIN : MokkinState::TEKKIN);
        break;
    case MokkinState::TEKKIN:
        ChangeState(r < 0.3f ? MokkinState::MOTEKIN : MokkinState::MOKKIN);
        break;
    case MokkinState::MOTEKIN:
        ChangeState(engine::Random::Value() < 0.5f ? MokkinState::MOKKIN : MokkinState::TEKKIN);
        break;
    }
}

void MokkinMofli::OnChangeState(MokkinState next)
{
    // A form without a set leaves body and hands as they are.
    const auto set = std::find_if(spriteSets.begin(), spriteSets.end(), [&](const auto& s) { return s.state == next; });
    if (set == spriteSets.end())
        return;
    if (mofliSp)
        mofliSp->sprite = set->mofliSprite;
    // Stops at the shorter list, so hands without a picture keep their old one.
    for (std::size_t i = 0; i < handsSp.size() && i < set->handSprites.size(); ++i)
        if (handsSp[i])
            handsSp[i]->sprite = set->handSprites[i];
}
