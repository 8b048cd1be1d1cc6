/*
 * Turns presses and drops of a hat into costume changes, and follows the changes that come back.
 * Pressing the worn hat asks the mascot for NONE; letting go of a hat over the head marker asks
 * for that hat's costume. The mascot's ChangeState then calls OnChangeState on the observers it
 * finds, and there the hat hides its picture, stays where it is or returns to defPos.
 */
#include "cards/Boushi/BoushiIcon.h"

#include "cards/Boushi/BoushiMofli.h"
#include "cards/Boushi/BoushiMofliHead.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"

#include <glm/vec3.hpp>

#include <sstream>

ENGINE_DEFINE_TYPE(BoushiIcon)

void BoushiIcon::Describe(engine::TypeBuilder<BoushiIcon>& type)
{
    type.Field("body", &BoushiIcon::body)
        .Field("mofli", &BoushiIcon::mofli)
        .Field("spChild", &BoushiIcon::spChild)
        .Field("tgtState", &BoushiIcon::tgtState)
        .Field("defPos", &BoushiIcon::defPos);
}

BoushiMofli* BoushiIcon::Mofli()
{
    if (!mofli)
        mofli = engine::FindObjectOfType<BoushiMofli>();
    return mofli.Get();
}

engine::SpriteRenderer* BoushiIcon::SpChild()
{
    if (!spChild)
    {
        const auto renderers = GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>();
        if (!renderers.empty())
            spChild = renderers.back();
    }
    return spChild.Get();
}

engine::Rigidbody2D* BoushiIcon::Body()
{
    if (!body)
        body = GetComponent<engine::Rigidbody2D>();
    return body.Get();
}

void BoushiIcon::Stop()
{
    if (engine::Rigidbody2D* rigidbody = Body())
        rigidbody->SetVelocity(glm::vec2(0.0f));
}

void BoushiIcon::Start()
{
    defPos = glm::vec2(GetTransform().Position());
    std::ostringstream text;
    text << "BoushiIcon:Start() name:" << GetGameObject().Name() << " defpos:(" << defPos.x << ", " << defPos.y << ")";
    engine::Log::Info(text.str());
}

void BoushiIcon::OnTouchBegan(engine::PointerEventData&)
{
    BoushiMofli* mascot = Mofli();
    if (mascot && mascot->curState == tgtState)
        mascot->ChangeState(BoushiMofliState::NONE);
}

void BoushiIcon::OnTouchEnd(engine::PointerEventData&)
{
    const glm::vec2 at(GetTransform().Position());
    const engine::GameObject* head = nullptr;
    // The ray has no direction, so the test is made at the hat's own position, not at the
    // finger's.
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(at, glm::vec2(0.0f)))
        if (hit.collider && hit.collider->GetComponent<BoushiMofliHead>())
        {
            head = &hit.collider->GetGameObject();
            break;
        }
    if (!head)
        return;
    const glm::vec3 place = head->GetTransform().Position();
    if (BoushiMofli* mascot = Mofli())
        mascot->ChangeState(tgtState);
    Stop();
    // Runs after ChangeState, whose call back into this hat returns early for its own costume and
    // moves nothing. The hidden hat then waits on the head, where a later press can take it off.
    GetTransform().SetPosition(place);
}

void BoushiIcon::OnChangeState(BoushiMofliState cur, BoushiMofliState prev)
{
    Stop();
    // A change can arrive before Start has recorded the shelf place, since the mascot announces
    // NONE from its Awake. Zero stands for not yet recorded.
    if (defPos == glm::vec2(0.0f))
        defPos = glm::vec2(GetTransform().Position());
    engine::SpriteRenderer* picture = SpChild();
    if (cur == tgtState)
    {
        if (picture)
            picture->SetEnabled(false);
        return;
    }
    if (picture)
        picture->SetEnabled(true);
    // The hat just taken off stays under the finger that took it.
    if (cur == BoushiMofliState::NONE && prev == tgtState)
        return;
    // Going from SAMURAI to SANTA brings the SAMURAI hat here, while the SANTA hat has already
    // returned above.
    GetTransform().SetPosition({defPos.x, defPos.y, 0.0f});
}
