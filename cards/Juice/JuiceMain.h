#pragma once

#include "cards/Juice/JuiceType.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/render/Material.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;
class SequencialObjectController;

namespace engine
{
class Rigidbody2D;
class SpriteRenderer;
class Text;
} // namespace engine

// The straw and the card: held, the Mofli sips in three stages while the juice sinks; let go in time it is
// delighted, held too long with juice left it spills. The device's tilt keeps the juice surface level and turns
// the ice cubes' buoyancy with it.
class JuiceMain : public VyxBehaviour
{
    ENGINE_TYPE(JuiceMain, VyxBehaviour)
public:
    // Also the index of the Mofli's look.
    enum class State
    {
        Normal = 0,
        Drink1 = 1,
        Drink2 = 2,
        Drink3 = 3,
        Success = 4,
        Fail = 5,
    };

    // World y of the juice surface for a full and for an empty glass.
    static constexpr float LiquidTop = 1.9f;
    static constexpr float LiquidBottom = -4.0f;
    static constexpr float STAGE_SECONDS = 0.5f;      // held this long, the sip goes one stage on
    static constexpr float LIQUID_PER_FRAME = 0.005f; // drunk each frame of a sip: empty after 200
    static constexpr float LIQUID_EASE = 0.1f;        // of the way to the new level, each frame
    static constexpr float SUCCESS_SECONDS = 1.0f;    // delighted this long
    static constexpr float FAIL_SECONDS = 2.0f;       // spilled this long
    static constexpr float TILT_FILTER = 0.05f;       // weight of the new tilt each frame
    static constexpr float MIN_LENGTH = 0.00001f;     // shorter vectors have no direction
    static constexpr float BUOYANCY_SIDE = 8.0f;      // force along the surface normal's x
    static constexpr float BUOYANCY_UP = 15.0f;       // and along its y: lifts a cube of mass 1
    static constexpr float SURFACE_BAND = 0.1f;       // cubes this close to the surface float free
    static constexpr float GRAVITY = 9.81f;           // of the 3D world, along the tilt
    static constexpr int STRAW_LOOKS = 4;             // empty, then filling for each sip stage

    // The live controller, none once it is destroyed.
    static engine::Ref<JuiceMain> Instance;

    // RGBA by flavour.
    std::vector<engine::Color> juiceColors{engine::Color(1.0f, 0.5f, 0.0f, 0.8f), engine::Color(1.0f, 0.0f, 1.0f, 0.8f),
                                           engine::Color(0.0f, 1.0f, 0.0f, 0.8f)};
    bool isDragging = false;
    engine::Ref<ActiveObjectSelector> aos;      // the Mofli's looks, index = state
    engine::Ref<ActiveObjectSelector> strawaos; // the straw's looks
    engine::Ref<ActiveObjectSelector> cupaos;   // the cup's looks, index = flavour
    engine::Ref<engine::SpriteRenderer> liquid; // its pivot on the surface line
    std::vector<engine::Ref<engine::Rigidbody2D>> ices;
    std::shared_ptr<engine::AudioClip> drinkClip;
    std::shared_ptr<engine::AudioClip> drinkNoJuiceClip;
    std::shared_ptr<engine::AudioClip> successClipJP;
    std::shared_ptr<engine::AudioClip> successClipEN;
    std::shared_ptr<engine::AudioClip> successClipCN;
    std::shared_ptr<engine::AudioClip> failClipJP;
    std::shared_ptr<engine::AudioClip> failClipEN;
    std::shared_ptr<engine::AudioClip> failClipCN;
    engine::Ref<SequencialObjectController> failJuice; // the spill
    std::shared_ptr<engine::Material> failJuiceMat;    // shared with the spill's renderers
    engine::Ref<engine::Text> debugText;
    float LiquidRate = 1.0f; // 1 full, 0 empty
    State CurrentState = State::Normal;
    JuiceType CurrentJuiceType = JuiceType::Orange;
    bool noWater = false;
    std::optional<AudioHandle> drinkHandle;
    glm::vec2 up{0.0f, 1.0f};   // the surface's normal
    glm::vec2 side{1.0f, 0.0f}; // along the surface
    float elapsed = 0.0f;       // seconds in the current state
    glm::vec2 gravity{0.0f, -1.0f};

    void ChangeState(State state);
    void ChangeJuiceType(JuiceType type);
    void NextJuiceType();
    void SetGravityDirection(glm::vec2 vector);

    static glm::vec2 nearestPointOnLine(glm::vec2 linep, glm::vec2 linev, glm::vec2 p, bool isSegment);
    static float lineToPointDistance(glm::vec2 linep, glm::vec2 linev, glm::vec2 p, bool isSegment);
    // atan(-x / y) in degrees, ±90 for y = 0, 0 for x = 0.
    static float SurfaceAngle(glm::vec2 v);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseIces();
    void FollowTilt();
    void Drain();
    void EaseLiquid();
    void Float();
    void Drink();
    void Rest();
    void Spill();
    // A line, in place of the one still playing.
    void Say(const std::shared_ptr<engine::AudioClip>& jp, const std::shared_ptr<engine::AudioClip>& en,
             const std::shared_ptr<engine::AudioClip>& cn);
    void PlayDrinking();
};

ENGINE_ENUM_NAMES(JuiceMain::State, {JuiceMain::State::Normal, "Normal"}, {JuiceMain::State::Drink1, "Drink1"},
                  {JuiceMain::State::Drink2, "Drink2"}, {JuiceMain::State::Drink3, "Drink3"},
                  {JuiceMain::State::Success, "Success"}, {JuiceMain::State::Fail, "Fail"})
