/*
 * Declares the mascot as both a touch target and a listener for form changes. ChangeState sends
 * the news and OnChangeState only applies it, so calling ChangeState from a listener would start a
 * second round inside the first.
 */
#pragma once

#include "cards/Mokkin/IMokkinOnChangeState.h"
#include "cards/Mokkin/MokkinMofliHandDirection.h"
#include "cards/Mokkin/MokkinMofliSprites.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

// The mascot at the xylophone: it strikes with one mallet then the other, and a tap on it changes the form.
class MokkinMofli : public VyxBehaviour, public IMokkinOnChangeState
{
    ENGINE_TYPE(MokkinMofli, VyxBehaviour)
public:
    std::vector<MokkinMofliSprites> spriteSets;
    engine::Ref<engine::SpriteRenderer> mofliSp;
    std::vector<engine::Ref<engine::SpriteRenderer>> handsSp;

    MokkinState state() const { return _state; }
    MokkinMofliHandDirection nextHandDirection() const { return _nextHandDirection; }

    void OnTouchKey();
    void ChangeState(MokkinState next);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(MokkinState next) override;

protected:
    // Sent although _state already holds this form, because the listeners take their pictures and
    // sounds from the call.
    void Start() override { ChangeState(MokkinState::MOKKIN); }

private:
    MokkinState _state = MokkinState::MOKKIN;
    // The first strike is therefore the left hand's.
    MokkinMofliHandDirection _nextHandDirection = MokkinMofliHandDirection::LEFT;
    engine::Ref<SequencialObjectController> _soc;
};
