#pragma once

#include "cards/Janken/JankenMofli.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
struct AudioClip;
}

class VyxElement;

// The opponent's touch area: shows one opponent at a time and, while no game runs, swaps it for another on a tap.
class JankenMofliManager : public VyxBehaviour
{
    ENGINE_TYPE(JankenMofliManager, VyxBehaviour)
public:
    static constexpr int FIRST_SHOWN = 1;

    std::vector<engine::Ref<JankenMofli>> _moflis; // at least two
    int _curMofliIndex = 0;
    std::function<void()> OnChangedMofli;
    engine::Ref<VyxElement> _vyxElement;
    std::shared_ptr<engine::AudioClip> _winSE;   // the child won
    std::shared_ptr<engine::AudioClip> _looseSE; // the child lost

    JankenMofli* CurMofli() const { return _curMofli.Get(); }

    void Setup(std::function<void()> onComplete, std::function<void()> onTimeoutComplete,
               std::function<void(JankenMofli::State)> onChangedState);
    void ChangeMofli(int index);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    void Relay(JankenMofli::State state, const std::function<void()>& onComplete,
               const std::function<void(JankenMofli::State)>& onChangedState);
    void SetTouch(bool on);

    engine::Ref<JankenMofli> _curMofli;
};
