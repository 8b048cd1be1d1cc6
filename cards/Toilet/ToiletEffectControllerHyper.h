#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// The held hyper mascot's effect: shows its frames one after another, one at a time, while it is wanted.
class ToiletEffectControllerHyper : public SingletonBehaviour<ToiletEffectControllerHyper>
{
    ENGINE_TYPE(ToiletEffectControllerHyper, SingletonBehaviour<ToiletEffectControllerHyper>)
public:
    std::vector<engine::Ref<engine::GameObject>> effectObject; // the frames
    float effectFPS = 20.0f;
    int curIndex = 0;
    float elpsedTime = 0.0f; // seconds
    bool needEffect = false;

    void ChangeEffect();
    void ActivateEffect(bool active);

protected:
    void Start() override;
    void Update() override;

private:
    void HideAll();
};
