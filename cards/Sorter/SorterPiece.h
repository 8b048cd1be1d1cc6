#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class ActiveObjectSelector;
class SequencialObjectController;
class SorterMain;

// A figure piece: its looks are resting, held, fitted and clear (objects 0 to 3 of its selector); a press puts it
// above every other piece.
class SorterPiece : public VyxBehaviour
{
    ENGINE_TYPE(SorterPiece, VyxBehaviour)
public:
    static constexpr int REST_LOOK = 0;
    static constexpr int HELD_LOOK = 1;
    static constexpr int FITTED_LOOK = 2;
    static constexpr int CLEAR_LOOK = 3;
    static constexpr const char* CLEAR_SEQUENCE = "Clear";

    glm::vec3 DefPos{0.0f}; // the starting place, taken on the first frame
    std::vector<std::shared_ptr<engine::AudioClip>> FitSE;
    int queue = 3500; // drawn after everything in the default queue, the boards included

    ActiveObjectSelector* aos();
    SequencialObjectController* soc();
    SorterMain* main();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

    void RaiseOrder();
    void FitInHole();
    void Initialize();
    void Clear();

protected:
    void Start() override;

private:
    void Look(int index);

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<SorterMain> _main;
};
