#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class MiteMiteMain;

namespace engine
{
class SpriteRenderer;
}

// One puzzle: picks the object to find among its candidates, shows it as the example and scatters copies of it
// and of as many decoys as the level over the level's places.
class MiteMitePositionPreferencer : public engine::Behaviour
{
    ENGINE_TYPE(MiteMitePositionPreferencer, engine::Behaviour)
public:
    static constexpr float MIN_PULL = 0.8f; // a place's position is scaled towards the origin by this to 1
    static constexpr float MAX_PULL = 1.0f;
    static constexpr int TILT_DIRECTION_DRAWS = 101;
    static constexpr int FULL_TILT = 180; // degrees

    engine::Ref<engine::SpriteRenderer> example;
    std::vector<std::shared_ptr<engine::GameObject>> objects; // candidate templates, each with a MiteMiteObject
    std::vector<engine::Ref<engine::GameObject>> instanceObj;
    std::shared_ptr<engine::GameObject> correctObj;
    std::vector<std::shared_ptr<engine::GameObject>> inCorrectObj;
    int level = 1;
    engine::Ref<MiteMiteMain> main;

    void Instantiate();
    // The bound of the tilt drawn at a level, signed: 180 or -180 at the last level, divided by the levels left below.
    static int TiltBound(int direction, int curLevel, int maxLevel);
    static int DrawTilt(int curLevel, int maxLevel);

protected:
    void Start() override;
};
