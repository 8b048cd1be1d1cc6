/*
 * Keeps one part of the cat near its rest position and adds random torque while the angry flag is
 * set. Start looks up the cat, the rigid body and the snap, and later methods test each reference
 * before using it. The end of a touch on a part makes the cat check for a throw.
 */
#include "cards/Neko/NekoParts.h"

#include "cards/Neko/NekoBody.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(NekoParts)

namespace
{
constexpr float MIN_OFFSET = 0.00001f;
}

void NekoParts::Describe(engine::TypeBuilder<NekoParts>& type)
{
    type.Field("isFoot", &NekoParts::isFoot).Field("isAngry", &NekoParts::isAngry);
}

void NekoParts::Start()
{
    body = engine::FindObjectOfType<NekoBody>();
    rBody = GetComponent<engine::Rigidbody2D>();
    vyxps = GetComponent<VyxPositionSnap>();
    // The rest position must be read before the snap takes it as target; without a rigid body it
    // stays at the origin.
    if (const engine::Rigidbody2D* own = rBody.Get())
        defPos = own->Position();
    if (VyxPositionSnap* snap = vyxps.Get())
        snap->tgtPos = defPos;
}

void NekoParts::Update()
{
    engine::Rigidbody2D* own = rBody.Get();
    const NekoBody* cat = body.Get();
    // With the default factor of 5 the torque lies between -50 and 50, drawn anew each frame.
    if (isAngry && own && cat)
        own->AddTorque(engine::Random::Range(-TREMBLE, TREMBLE) * cat->angryFactor);
}

bool NekoParts::CheckLand() const
{
    const engine::Rigidbody2D* own = rBody.Get();
    // Strictly below: a part exactly at its rest height does not count as landed.
    return own && own->Position().y < defPos.y;
}

void NekoParts::GripDefPos()
{
    if (engine::Rigidbody2D* own = rBody.Get())
    {
        own->SetVelocity(glm::vec2(0.0f));
        own->SetAngularVelocity(0.0f);
    }
    if (VyxPositionSnap* snap = vyxps.Get())
        snap->snapForce = LANDED_SNAP_FORCE;
}

void NekoParts::ForceDefPos()
{
    engine::Rigidbody2D* own = rBody.Get();
    if (!isFoot || !own)
        return;
    const glm::vec2 offset = defPos - own->Position();
    const float distance = glm::length(offset);
    // Dividing by a distance near zero would give a wild direction, so a foot already home is only
    // slowed. An offset of (3, 4) has length 5 and direction (0.6, 0.8), which adds (30, 40) to
    // 95% of the speed.
    const glm::vec2 toward = distance < MIN_OFFSET ? glm::vec2(0.0f) : offset / distance;
    own->SetVelocity(own->Velocity() * FOOT_KEEP + toward * FOOT_PULL);
}

void NekoParts::OnTouchEnd(engine::PointerEventData&)
{
    if (NekoBody* cat = body.Get())
        cat->CheckThrown();
}
