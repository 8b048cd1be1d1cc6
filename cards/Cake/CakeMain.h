#pragma once

#include "cards/Cake/CakeMofli.h"
#include "cards/Cake/CakePiece.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

// The cake: set up once a visit, every piece whole and one mascot figure, drawn at random, inside.
class CakeMain : public engine::Behaviour
{
    ENGINE_TYPE(CakeMain, engine::Behaviour)
public:
    std::vector<engine::Ref<CakePiece>> pieceList; // every active piece, collected just before the first frame
    std::vector<engine::Ref<CakeMofli>> mofliList; // likewise every active figure
    bool isFinish = false;
    float elapsedTime = 0.0f;
    float resetInterval = 3.0f;

    void Finish() { isFinish = true; }
    void ResetAll();

protected:
    void Start() override;
};
