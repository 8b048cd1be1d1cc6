/*
 * Turns the balls' collision reports into sparks, sounds and feedback. OnCollided finds the two
 * balls, drops a pair already listed, lists it and then tests its hardness. Update empties the
 * list, so the record covers only the reports between two updates.
 */
#include "cards/Sball/SballMain.h"

#include "cards/Sball/SballBody.h"
#include "cards/Sball/SballCommon.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <optional>

ENGINE_DEFINE_TYPE(SballMain)

void SballMain::Describe(engine::TypeBuilder<SballMain>& type)
{
    type.Field("collideFX", &SballMain::collideFX).Field("collideSE", &SballMain::collideSE);
}

bool SballMain::Listed(const SballBody& body) const
{
    return std::any_of(bodyList.begin(), bodyList.end(),
                       [&](const engine::Ref<SballBody>& listed) { return listed.Get() == &body; });
}

void SballMain::OnCollided(const engine::Collision2D& collision)
{
    if (!collision.collider || !collision.otherCollider)
        return;
    SballBody* a = SballCommon::Owner(*collision.collider).GetComponent<SballBody>();
    SballBody* b = SballCommon::Owner(*collision.otherCollider).GetComponent<SballBody>();
    // One listed ball is not enough to skip: after A meets B, a report of A with C still counts
    // because C is new.
    if (!a || !b || (Listed(*a) && Listed(*b)))
        return;
    // Listing comes before the hardness test, so the second report of a soft contact also ends
    // early.
    bodyList.emplace_back(a);
    bodyList.emplace_back(b);
    const std::optional<glm::vec2> point = SballCommon::HardHitPoint(collision);
    if (!point)
        return;
    SballCommon::Spark(collideFX, collideSE, *point);
    a->RecieveFeedBack();
    b->RecieveFeedBack();
}

void SballMain::Update()
{
    bodyList.clear();
}
