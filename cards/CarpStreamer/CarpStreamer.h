#pragma once

#include "cards/CarpStreamer/CarpStreamerState.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine
{
class SortingGroup;
class SpriteRenderer;
struct AudioClip;
} // namespace engine

class CarpStreamerMofli;
class SequencialObjectController;

// One carp streamer in the sky: born in a puff of steam, it bobs where it was let go; flung to the right it swims
// away to the left, sometimes shaking off its rider.
class CarpStreamer : public VyxBehaviour
{
    ENGINE_TYPE(CarpStreamer, VyxBehaviour)
public:
    static constexpr float OUT_X = 15.0f;
    static constexpr float BOB_HEIGHT = 0.5f;
    static constexpr float BOB_RATE = 0.5f;     // radians a second
    static constexpr float SWIM_SPEED = -50.0f; // units a second along x
    static constexpr float FLING_DISTANCE = 2.0f;
    static constexpr int HELD_ORDER = 2;
    static constexpr int RESTING_ORDER = 1;
    static constexpr int FALL_DRAWS = 10; // a draw of FALL_FROM or more out of these shakes the rider off
    static constexpr int FALL_FROM = 8;
    static constexpr const char* STEAM_SEQUENCE = "play";

    CarpStreamerState state = CarpStreamerState::STOP;
    std::vector<engine::Ref<engine::SpriteRenderer>> colorBaseSprites;
    std::vector<engine::Color> baseColors;
    float curY = 0.0f;
    float elapsedTime = 0.0f;
    glm::vec3 touchBeganPos{0.0f};
    engine::Ref<CarpStreamerMofli> mofli;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<SequencialObjectController> steamSoc;
    std::shared_ptr<engine::AudioClip> touchSE;
    std::vector<std::shared_ptr<engine::AudioClip>> flyawaySE;

    // The six body colours, in the order a draw picks them.
    static std::vector<engine::Color> BodyColors();

    void OnGenerate();
    void Setup();
    bool IsOut() const;
    int ColorIndex() const { return _colorIndex; }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    engine::Routine SteamRoutine();
    void StartSwim();
    void PaintBody();

    engine::RoutineHandle _steamRoutine;
    int _colorIndex = 0;
};
