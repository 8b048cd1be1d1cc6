#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>

class ActiveObjectSelector;
class MeiroBase;

// The maze card: one board of its selector in play at a time, the next one after each clear.
class MeiroMain : public engine::Behaviour
{
    ENGINE_TYPE(MeiroMain, engine::Behaviour)
public:
    engine::Ref<MeiroBase> curBase;
    std::shared_ptr<engine::AudioClip> ClearSE;

    // The selector on this object, whose objects are the boards.
    ActiveObjectSelector* aos();

    // Shows the board after the current one (the first after the last) and starts it.
    void ChangeBase();

protected:
    void Awake() override;

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
