#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine
{
class AudioClip;
}

class ToiletMainHyper;
class VyxDragable;

// The hyper toilet's flush lever: while it is held every frame starts another flush, and the flush sound starts
// again every few seconds of holding.
class ToiletLeverHyper : public engine::Behaviour
{
    ENGINE_TYPE(ToiletLeverHyper, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> flushSound;
    engine::Ref<ToiletMainHyper> main;
    float time = 0.0f; // seconds since the flush sound last started
    bool flag = true;  // the flush sound is due
    float soundDur = 4.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<VyxDragable> _dragable;
};
