/*
 * Runs the card's round from spin to reaction and back. UpdateRotate watches the physics body's
 * speed; once the wheel slows down, StopRotate halts it, picks the picture nearest the pointer and
 * lets it flash. The end of the flash calls PlayReaction, and the reaction's two callbacks, set in
 * Start, first raise the front collider and later call Init for the next round. The touch element
 * is off from the stop until Init, so the wheel is not turned by hand in between.
 */
#include "cards/Roulette/RouletteRoulette.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxElement.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(RouletteRoulette)

void RouletteRoulette::Describe(engine::TypeBuilder<RouletteRoulette>& type)
{
    type.Field("_rotationClip", &RouletteRoulette::_rotationClip)
        .Field("_stopClip", &RouletteRoulette::_stopClip)
        .Field("_angleInterval", &RouletteRoulette::_angleInterval)
        .Field("_startRotateVelocityThreshold", &RouletteRoulette::_startRotateVelocityThreshold)
        .Field("_endRotateVelocityThreshold", &RouletteRoulette::_endRotateVelocityThreshold)
        .Field("_mark", &RouletteRoulette::_mark)
        .Field("_rouletteItems", &RouletteRoulette::_rouletteItems)
        .Field("moflis", &RouletteRoulette::moflis)
        .Field("_callMofli", &RouletteRoulette::_callMofli)
        .Field("_frontCollider", &RouletteRoulette::_frontCollider)
        .Field("_setsumei", &RouletteRoulette::_setsumei)
        .Field("_setsumeiClips", &RouletteRoulette::_setsumeiClips)
        .Field("_def", &RouletteRoulette::_def)
        .Field("_isTest", &RouletteRoulette::_isTest)
        .Field("_testItemType", &RouletteRoulette::_testItemType)
        .Operation("Init", &RouletteRoulette::Init);
}

// Draws without putting back: each outcome taken is erased from the list, so none repeats. From
// {0, 1, 2}, index 1 draws 1 and leaves {0, 2}. A count above the number of outcomes gives them
// all, and zero or less gives an empty list.
std::vector<RouletteRoulette::ItemType> RouletteRoulette::GetRandomItems(int count)
{
    std::vector<ItemType> left;
    for (int type = 0; type < RouletteRouletteItem::ITEM_TYPE_COUNT; ++type)
        left.push_back(static_cast<ItemType>(type));
    std::vector<ItemType> drawn;
    for (int i = 0; i < count && !left.empty(); ++i)
    {
        // The upper bound is exclusive for integers, so the size itself can be passed and the
        // index stays inside the list.
        const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
        drawn.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

void RouletteRoulette::DealItems()
{
    const std::vector<ItemType> drawn = GetRandomItems(ITEM_COUNT);
    // Stops at the shorter list, so extra pictures keep their icon. In test mode the drawn
    // outcomes are ignored and every picture shows the test one.
    for (std::size_t i = 0; i < _rouletteItems.size() && i < drawn.size(); ++i)
        if (RouletteRouletteItem* item = _rouletteItems[i].Get())
            item->SelectIcon(_isTest ? _testItemType : drawn[i]);
}

void RouletteRoulette::HideReactions()
{
    for (const auto& mofli : moflis)
        RouletteMofli::SetActive(mofli.Get(), false);
}

void RouletteRoulette::Start()
{
    _rigidbody2D.Reset(GetRigidbody2D());
    _vyxElement.Reset(TouchElement());
    DealItems();
    // The callbacks hold a reference that they test before use, so one that runs after the wheel
    // is gone does nothing.
    const engine::Ref<RouletteRoulette> self = this;
    for (const auto& mofli : moflis)
    {
        RouletteMofli* reaction = mofli.Get();
        if (!reaction)
            continue;
        // Reactions step only while active, so they wait hidden until PlayReaction picks one.
        RouletteMofli::SetActive(reaction, false);
        reaction->OnCompleteReaction = [self]
        {
            if (self)
                RouletteMofli::SetActive(self->_frontCollider.Get(), true);
        };
        // Init runs inside the reaction's own state change and hides that reaction. The reaction
        // then finishes the change, so Init must not destroy it.
        reaction->OnCompleteReactionDelay = [self]
        {
            if (self)
                self->Init();
        };
    }
    if (SequencialObjectController* call = _callMofli.Get())
    {
        RouletteMofli::SetActive(call, true);
        call->PlaySequence(_setsumei);
    }
    RouletteMofli::PlayOneClip(_setsumeiClips);
    if (VyxElement* element = _vyxElement.Get())
        element->SetEnabled(true);
    RouletteMofli::SetActive(_frontCollider.Get(), false);
    _preAngle = 0.0f;
}

// Start plays the instruction sequence and a spoken clip; later rounds come through here and use
// the default sequence without speech.
void RouletteRoulette::Init()
{
    DealItems();
    HideReactions();
    if (SequencialObjectController* call = _callMofli.Get())
    {
        RouletteMofli::SetActive(call, true);
        call->PlaySequence(_def);
    }
    if (VyxElement* element = _vyxElement.Get())
        element->SetEnabled(true);
    RouletteMofli::SetActive(_frontCollider.Get(), false);
    const glm::vec3 angles = GetTransform().EulerAngles();
    // Only z is cleared, keeping any tilt on the other axes, and the tick reference below is set
    // to match.
    GetTransform().SetEulerAngles({angles.x, angles.y, 0.0f});
    _preAngle = 0.0f;
}

float RouletteRoulette::Angle() const
{
    return GetTransform().EulerAngles().z;
}

void RouletteRoulette::UpdateRotate()
{
    const engine::Rigidbody2D* body = _rigidbody2D.Get();
    // The sign is dropped so that both spin directions count. A missing body reads as standing
    // still.
    const float speed = body ? std::abs(body->AngularVelocity()) : 0.0f;
    if (!_isRotate)
    {
        const VyxElement* element = _vyxElement.Get();
        // A held wheel never starts a spin, however fast it is dragged. The comparison includes
        // equality, so with the default threshold of 0 a resting wheel does not start either.
        if ((element && element->IsGrabbed()) || speed <= _startRotateVelocityThreshold)
            return;
        _isRotate = true;
        // Ticks are measured from the angle at which the spin was noticed; the stop check waits
        // for the next frame.
        _preAngle = Angle();
        return;
    }
    if (speed <= _endRotateVelocityThreshold)
    {
        StopRotate();
        return;
    }
    const float angle = Angle();
    // Measured from the last tick, not from fixed marks: with an interval of 30, a tick at 12
    // degrees is followed by one at 42 or the first angle seen beyond it.
    if (std::abs(angle - _preAngle) >= _angleInterval)
    {
        RouletteMofli::PlayClip(_rotationClip);
        _preAngle = angle;
    }
}

void RouletteRoulette::StopRotate()
{
    if (engine::Rigidbody2D* body = _rigidbody2D.Get())
    {
        // The body is still turning slowly here; clearing both velocities keeps the chosen picture
        // under the pointer.
        body->SetAngularVelocity(0.0f);
        body->SetVelocity({0.0f, 0.0f});
    }
    if (VyxElement* element = _vyxElement.Get())
        element->SetEnabled(false);
    RouletteRouletteItem* winner = NearestItem();
    if (winner)
    {
        const engine::Ref<RouletteRoulette> self = this;
        // The handler is set before Flash is called below, and replaces the one left from an
        // earlier win.
        winner->OnFinishFlashEvent = [self](ItemType type)
        {
            if (self)
                self->PlayReaction(type);
        };
    }
    RouletteMofli::PlayClip(_stopClip);
    if (winner)
        winner->Flash();
    _isRotate = false;
}

RouletteRouletteItem* RouletteRoulette::NearestItem() const
{
    const engine::GameObject* mark = _mark.Get();
    if (!mark)
        return nullptr;
    // Distances are taken in the plane only, so a difference in depth between pointer and pictures
    // does not affect the choice.
    const glm::vec2 pointer(mark->GetTransform().Position());
    RouletteRouletteItem* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& entry : _rouletteItems)
    {
        RouletteRouletteItem* item = entry.Get();
        if (!item)
            continue;
        const float distance = glm::distance(glm::vec2(item->GetTransform().Position()), pointer);
        // The first picture found is taken whatever its distance. For distances 2.0, 1.5 and 1.5
        // the second wins, since an equal distance does not replace it.
        if (!best || distance < bestDistance)
        {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

void RouletteRoulette::PlayReaction(ItemType type)
{
    for (const auto& entry : moflis)
    {
        RouletteMofli* mofli = entry.Get();
        if (!mofli || mofli->GetItemType() != type)
            continue;
        // Activated before it is started, because Start and HideReactions leave it inactive and
        // its timeline would not advance.
        RouletteMofli::SetActive(mofli, true);
        mofli->PlayReaction();
    }
}
