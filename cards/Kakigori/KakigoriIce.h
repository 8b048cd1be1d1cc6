#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// The ice block as a ring of frames, turned with the crank.
class KakigoriIce : public engine::Behaviour
{
    ENGINE_TYPE(KakigoriIce, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> childObject;
    int frameNum = 0;
    int frameRepeat = 0; // frame cycles per crank turn

    // The frame that shows for a crank rotation in degrees; -1 without frames.
    static int FrameIndex(float handleRotation, int frameNum, int frameRepeat);

    void Rotate(float handleRotation);
    void SetFrame(int index);

protected:
    void Awake() override;
};
