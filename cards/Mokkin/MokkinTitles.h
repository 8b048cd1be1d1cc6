#pragma once

#include "cards/Mokkin/IMokkinOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

// The title of the current form, shown where the previous title stood.
class MokkinTitles : public engine::Behaviour, public IMokkinOnChangeState
{
    ENGINE_TYPE(MokkinTitles, engine::Behaviour)
public:
    void OnChangeState(MokkinState state) override;

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
