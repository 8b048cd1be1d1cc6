/*
 * Handles hard contacts in the hyper box and keeps the bounce state they build up. OnCollided
 * filters the reports and HardHit gives feedback, raises the shared bounciness and starts a
 * SwapRoutine for bodies hit often enough. Update clears the list of met bodies and raises
 * switchFlag at the contact limit. A touched body then calls NextContainer, which starts the
 * bounce state over.
 */
#include "cards/Sball/SballMainHyper.h"

#include "cards/Sball/SballBodyHyper.h"
#include "cards/Sball/SballCommon.h"
#include "cards/Sball/SballObjectContainerHyper.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <exception>
#include <optional>

ENGINE_DEFINE_TYPE(SballMainHyper)

void SballMainHyper::Describe(engine::TypeBuilder<SballMainHyper>& type)
{
    type.Field("collideFX", &SballMainHyper::collideFX)
        .Field("collideSE", &SballMainHyper::collideSE)
        .Field("physicsMaterial", &SballMainHyper::physicsMaterial)
        .Field("minBouce", &SballMainHyper::minBouce)
        .Field("maxBounce", &SballMainHyper::maxBounce)
        .Field("_curve", &SballMainHyper::_curve)
        .Field("bouceCount", &SballMainHyper::bouceCount)
        .Field("switchFlag", &SballMainHyper::switchFlag)
        .Field("_containerHypers", &SballMainHyper::_containerHypers)
        .Operation("NextContainer", &SballMainHyper::NextContainer);
}

void SballMainHyper::Start()
{
    if (!physicsMaterial)
        physicsMaterial =
            engine::PhysicsMaterial2D::Create("SballShared", engine::PhysicsMaterial2D::DEFAULT_FRICTION, minBouce);
    // An assigned material can arrive with another value, so the starting bounciness is set in
    // both cases.
    physicsMaterial->SetBounciness(minBouce);
    curBounce = physicsMaterial->Bounciness();
}

void SballMainHyper::Update()
{
    bodyList.clear();
    // This only raises the flag; the bounciness stays as it is until a touch calls NextContainer.
    if (bouceCount >= SWITCH_COUNT)
        switchFlag = true;
}

SballObjectContainerHyper* SballMainHyper::Container(int index) const
{
    // The index comes from a body's own field, so a wrong one yields null, which SwapRoutine
    // reports.
    if (index < 0 || static_cast<std::size_t>(index) >= _containerHypers.size())
        return nullptr;
    return _containerHypers[static_cast<std::size_t>(index)].Get();
}

bool SballMainHyper::Listed(const SballBodyHyper& body) const
{
    return std::any_of(bodyList.begin(), bodyList.end(),
                       [&](const engine::Ref<SballBodyHyper>& listed) { return listed.Get() == &body; });
}

void SballMainHyper::OnCollided(const engine::Collision2D& collision)
{
    // The material is required as well, because both HardHit and the last line here dereference
    // it.
    if (!collision.collider || !collision.otherCollider || !physicsMaterial)
        return;
    SballBodyHyper* sBB = SballCommon::Owner(*collision.collider).GetComponent<SballBodyHyper>();
    SballBodyHyper* sBB2 = SballCommon::Owner(*collision.otherCollider).GetComponent<SballBodyHyper>();
    if (!sBB || !sBB2 || (Listed(*sBB) && Listed(*sBB2)))
        return;
    bodyList.emplace_back(sBB);
    bodyList.emplace_back(sBB2);
    if (const std::optional<glm::vec2> point = SballCommon::HardHitPoint(collision))
    {
        // A failure ends only this hit. Steps already done, such as the feedback, remain, and
        // curBounce is still refreshed below.
        try
        {
            HardHit(*sBB, *sBB2, *point);
        }
        catch (const std::exception&)
        {
            engine::Log::Error("Exception");
        }
    }
    curBounce = physicsMaterial->Bounciness();
}

void SballMainHyper::HardHit(SballBodyHyper& incoming, SballBodyHyper& receiver, glm::vec2 point)
{
    SballCommon::Spark(collideFX, collideSE, point);
    incoming.RecieveFeedBack();
    receiver.RecieveFeedBack();
    // A body held by a finger still sparks and gets feedback, but does not move towards its swap.
    for (SballBodyHyper* body : {&incoming, &receiver})
        if (!body->IsGrabbed())
            ++body->colCount;
    ++bouceCount;
    // The count was raised just before, so the first contact evaluates the curve at 1. On the
    // default line from 1.0 at 0 to 1.6 at 200, contact 100 gives 1.3. Once the bounciness is
    // above maxBounce it is left alone until the reset.
    if (physicsMaterial->Bounciness() <= maxBounce)
        physicsMaterial->SetBounciness(_curve.Evaluate(static_cast<float>(bouceCount)));
    // The two sides differ: the incoming body takes the shared, growing material, the receiver a
    // new one with fixed values.
    incoming.SetBounces(physicsMaterial);
    receiver.SetBounces(engine::PhysicsMaterial2D::Create("SballBody", OTHER_FRICTION, OTHER_BOUNCINESS));
    // The tenth unheld hit makes the count 10, the first value above 9.
    for (SballBodyHyper* body : {&incoming, &receiver})
        if (body->colCount > SWAP_ABOVE)
            StartRoutine("SwapRoutine", SwapRoutine(engine::Ref<SballBodyHyper>(body)));
}

engine::Routine SballMainHyper::SwapRoutine(engine::Ref<SballBodyHyper> body)
{
    co_await engine::WaitEndOfFrame{};
    // The reference is resolved after the wait, since the body may be gone by then.
    SballBodyHyper* old = body.Get();
    // A body hit twice past the mark in one frame swaps once: the first swap reset its count.
    if (!old || old->colCount <= SWAP_ABOVE || !old->GetGameObject().ActiveInHierarchy())
        co_return;
    SballObjectContainerHyper* set = Container(old->objectIndex);
    if (!set)
    {
        engine::Log::Error("SballMainHyper: " + old->GetGameObject().Path() + " names set " +
                           std::to_string(old->objectIndex) + " outside the " +
                           std::to_string(_containerHypers.size()) + " sets");
        // Starting the count over means the error returns only after ten more hits, not at each
        // one.
        old->colCount = 0;
        co_return;
    }
    const engine::Rigidbody2D* rigidbody = old->GetComponent<engine::Rigidbody2D>();
    // Read from the old body before the set replaces it; a body without a rigidbody hands over
    // zero.
    const glm::vec2 velocity = rigidbody ? rigidbody->Velocity() : glm::vec2(0.0f);
    old->colCount = 0;
    set->NextObject(old->GetTransform(), velocity);
}

void SballMainHyper::NextContainer()
{
    // Flag, count and material go back together. If bouceCount stayed at 200, the next Update
    // would raise the flag again.
    switchFlag = false;
    curBounce = minBouce;
    if (physicsMaterial)
        physicsMaterial->SetBounciness(minBouce);
    bouceCount = 0;
}
