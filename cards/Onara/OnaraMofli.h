#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine
{
class Rigidbody2D;
class Transform;
} // namespace engine
class OnaraMain;
class SequencialObjectController;

// The floating mascot: a tap makes it break wind, which kicks it upwards away from the finger; the room's
// trigger edges bounce it off the walls, stop it at the ceiling and end the game on the ground.
class OnaraMofli : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(OnaraMofli, VyxBehaviour)
public:
    static constexpr float MAX_ANGLE = 30.0f; // degrees from the vertical
    static constexpr float IMPULSE = 15.0f;
    static constexpr float FAIL_SCALE = 1.1f;

    engine::Ref<OnaraMain> main;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<SequencialObjectController> soc;  // sequences "normal", "emit" and "fail"
    std::shared_ptr<engine::GameObject> onaraObj; // the puff; it removes itself
    engine::Ref<engine::Transform> onaraEmitPos;
    glm::vec2 defPos{0.0f};
    std::vector<std::shared_ptr<engine::AudioClip>> onaraSE;
    bool isActive = true;
    bool reservedSetup = false;

    void Setup();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The kick of a tap at `touch` on a mascot at `position`: degrees from the vertical, and the impulse.
    static float KickAngle(glm::vec2 position, glm::vec2 touch);
    static glm::vec2 KickImpulse(float degrees);

protected:
    void Start() override;
    void Update() override;

private:
    void Emit(float degrees);
    void Fail();
};
