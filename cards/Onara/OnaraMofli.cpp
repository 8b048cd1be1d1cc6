/*
 * Turns taps into kicks and touches into game events. A tap during a round pushes the body away
 * from the finger and emits a puff; between rounds it asks the game to restart. Touches with the
 * room's edges change the velocity or end the round, and touches with potatoes are passed to the
 * game as catches. The game answers a restart by raising a flag, and the next Update puts the
 * mascot back in place.
 */
#include "cards/Onara/OnaraMofli.h"

#include "cards/Onara/OnaraImo.h"
#include "cards/Onara/OnaraMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(OnaraMofli)

void OnaraMofli::Describe(engine::TypeBuilder<OnaraMofli>& type)
{
    type.Field("onaraObj", &OnaraMofli::onaraObj)
        .Field("onaraEmitPos", &OnaraMofli::onaraEmitPos)
        .Field("defPos", &OnaraMofli::defPos)
        .Field("onaraSE", &OnaraMofli::onaraSE)
        .Field("isActive", &OnaraMofli::isActive)
        .Field("reservedSetup", &OnaraMofli::reservedSetup)
        .Operation("Setup", &OnaraMofli::Setup);
}

void OnaraMofli::Start()
{
    main = engine::FindObjectOfType<OnaraMain>();
    body = GetComponent<engine::Rigidbody2D>();
    soc = GetComponent<SequencialObjectController>();
    // The starting place is where the mascot stands when it starts; Update returns it there for
    // each new round.
    const glm::vec3 position = GetTransform().Position();
    defPos = {position.x, position.y};
}

void OnaraMofli::Setup()
{
    // Only books the reset; Update carries it out.
    reservedSetup = true;
}

void OnaraMofli::Update()
{
    if (!reservedSetup)
        return;
    reservedSetup = false;
    GetTransform().SetPosition({defPos.x, defPos.y, 0.0f});
    if (SequencialObjectController* sequences = soc.Get())
        sequences->PlaySequence("normal");
    // Fail took the gravity away, so without this the mascot would hang in the air in the next
    // round.
    if (engine::Rigidbody2D* rigidbody = body.Get())
        rigidbody->SetGravityScale(1.0f);
    isActive = true;
}

// The angle is zero for a tap straight below and grows as the tap moves to the right. A tap one
// unit right and one below gives 45 degrees, cut to 30. Taps above the mascot give more than 90
// either way and are cut as well.
float OnaraMofli::KickAngle(glm::vec2 position, glm::vec2 touch)
{
    const glm::vec2 d = touch - position;
    const float degrees = std::atan2(d.x, -d.y) * 180.0f / glm::pi<float>();
    return std::clamp(degrees, -MAX_ANGLE, MAX_ANGLE);
}

// The sideways part is negated so that the kick leads away from the finger: 30 degrees gives about
// (-7.5, 13). Within the limits of KickAngle the cosine stays positive, so every tap lifts the
// mascot.
glm::vec2 OnaraMofli::KickImpulse(float degrees)
{
    const float radians = degrees * glm::pi<float>() / 180.0f;
    return {-IMPULSE * std::sin(radians), IMPULSE * std::cos(radians)};
}

void OnaraMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    OnaraMain* game = main.Get();
    if (!game)
        return;
    if (!game->isPlaying)
    {
        // This tap only asks for the restart and never kicks; the game ignores it if it comes too
        // early.
        game->Restart();
        return;
    }
    const glm::vec3 touch = VyxExtendMethod::GetWorldPosition(&eventData);
    const glm::vec3 position = GetTransform().Position();
    const float degrees = KickAngle({position.x, position.y}, {touch.x, touch.y});
    if (engine::Rigidbody2D* rigidbody = body.Get())
        rigidbody->AddForce(KickImpulse(degrees), engine::ForceMode2D::Impulse);
    Emit(degrees);
}

void OnaraMofli::Emit(float degrees)
{
    if (SequencialObjectController* sequences = soc.Get())
        sequences->PlaySequence("emit");
    if (onaraObj)
    {
        engine::GameObject& puff = engine::Instantiate(*onaraObj);
        const engine::Transform* at = onaraEmitPos.Get();
        // Without an emit position the puff appears at the mascot's own centre.
        puff.GetTransform().SetPosition(at ? at->Position() : GetTransform().Position());
        puff.GetTransform().SetEulerAngles({0.0f, 0.0f, degrees});
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(onaraSE);
}

void OnaraMofli::OnTriggerEnter2D(engine::Collider2D& other)
{
    OnaraMain* game = main.Get();
    // A disabled mascot is still flying in: the room's edges are not yet in play.
    if (!game || !game->isPlaying || !isActive || !IsActiveAndEnabled())
        return;
    const std::string& name = other.GetGameObject().Name();
    engine::Rigidbody2D* rigidbody = body.Get();
    if (name == "ground")
        Fail();
    else if (name == "wall")
    {
        // Mirrors the sideways speed and keeps the vertical one: (3, 2) becomes (-3, 2).
        if (rigidbody)
            rigidbody->SetVelocity({-rigidbody->Velocity().x, rigidbody->Velocity().y});
    }
    else if (name == "ceil")
    {
        // Drops the rise but keeps the sideways drift, so gravity takes over from here.
        if (rigidbody)
            rigidbody->SetVelocity({rigidbody->Velocity().x, 0.0f});
    }
    else if (name.find("Onara_Imo") != std::string::npos)
    {
        if (OnaraImo* imo = other.GetGameObject().GetComponent<OnaraImo>())
            game->GetImo(imo);
    }
}

void OnaraMofli::Fail()
{
    if (SequencialObjectController* sequences = soc.Get())
        sequences->PlaySequence("fail");
    // Clears isPlaying, so further touches are ignored and the next tap goes to Restart.
    if (OnaraMain* game = main.Get())
        game->Finish();
    if (engine::Rigidbody2D* rigidbody = body.Get())
    {
        // Both are needed to hold the mascot where it fell: zero gravity alone would let it glide
        // on at its last speed.
        rigidbody->SetGravityScale(0.0f);
        rigidbody->SetVelocity({0.0f, 0.0f});
    }
    GetTransform().SetLocalScale(glm::vec3(FAIL_SCALE));
    isActive = false;
}
