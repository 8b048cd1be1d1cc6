#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class ActiveObjectSelector;

// The sorting toy: boards of holes and the pieces that serve every board; the piece touched last draws on top.
class SorterMain : public engine::Behaviour
{
    ENGINE_TYPE(SorterMain, engine::Behaviour)
public:
    static constexpr int RAISED_ORDER = 9;    // a pressed piece's order while the pieces fit below it
    static constexpr float TOP_Z = 8.0f;      // the z of the piece drawn first; each later one is one nearer
    static constexpr int NUMBERED_PIECES = 8; // pieces the fixed raised order stays above

    std::vector<engine::Ref<engine::GameObject>> Base; // in the order of the selector's objects
    std::vector<engine::Ref<engine::GameObject>> Piece;
    engine::Ref<engine::GameObject> resetPanel;
    std::shared_ptr<engine::AudioClip> resetSE;

    ActiveObjectSelector* aos();

    void ChangeBase();
    void Clear();
    // Renumbers the pieces 1, 2, ... by their sorting orders, the last one nearest the camera.
    void NormalizePieceOrder();
    // The order a pressed piece takes so that it sorts after every other piece.
    int RaisedOrder() const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
