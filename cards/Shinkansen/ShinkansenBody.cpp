/*
 * Turns the card's running state into the train's motion, and the train's position into an
 * appearance state. Touches only ask ShinkansenMain to change state; Update() reads that state
 * back each frame, announces a change of zone, steers the speed and wraps the train round. The
 * body and the card are looked up on use and cached.
 */
#include "cards/Shinkansen/ShinkansenBody.h"

#include "cards/Shinkansen/IShinkansenOnChangeAppearanceState.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "cards/Shinkansen/ShinkansenTrack.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(ShinkansenBody)

namespace
{

// The run as a sign along x, which the track helpers take as their direction; 0 means not running.
int RunOf(ShinkansenState state)
{
    if (state == ShinkansenState::RUN_RIGHT)
        return 1;
    if (state == ShinkansenState::RUN_LEFT)
        return -1;
    return 0;
}

} // namespace

void ShinkansenBody::Describe(engine::TypeBuilder<ShinkansenBody>& type)
{
    type.Operation("CheckAppearanceState", &ShinkansenBody::CheckAppearanceState);
}

void ShinkansenBody::Start()
{
    // Set without telling the listeners; if the train stands in another zone, the first Update()
    // with a card announces it.
    _appearanceState = ShinkansenAppearanceState::NORMAL;
}

void ShinkansenBody::Update()
{
    ShinkansenMain* card = main();
    if (!card)
        return;
    const int run = RunOf(card->curState());
    // Judged before the wrap below, so the zone on the side where the train comes back in is
    // announced on the next frame.
    CheckAppearanceState();
    engine::Rigidbody2D* rigidbody = Rigidbody();
    // A train that isn't running keeps the velocity it has, which leaves it free to be dragged.
    if (rigidbody && run != 0)
    {
        glm::vec2 velocity = rigidbody->Velocity();
        // Only x is driven; the vertical speed is handed back as it was read.
        velocity.x = ShinkansenTrack::ApproachVelocity(velocity.x, run, TGT_VELOCITY);
        rigidbody->SetVelocity(velocity);
    }
    glm::vec3 position = GetTransform().Position();
    if (ShinkansenTrack::Wrap(run, position.x, LOOP_POSITION))
    {
        GetTransform().SetPosition(position);
        // After the move, so the train already stands at its new place when the passengers are
        // reseated.
        card->RelocatePassengers();
    }
}

void ShinkansenBody::CheckAppearanceState()
{
    ShinkansenMain* card = main();
    if (!card)
        return;
    const float x = GetTransform().Position().x;
    // The cast relies on ZoneAt() numbering its zones as the enum does: 0 APPEAR, 1 NORMAL, 2
    // DISAPPEAR.
    const auto zone = static_cast<ShinkansenAppearanceState>(
        ShinkansenTrack::ZoneAt(RunOf(card->curState()), x, APPEARANCE_POSITION, NORMAL_POSITION));
    if (zone == _appearanceState)
        return;
    // Stored before the broadcast, because a listener such as ShinkansenAir reads
    // appearanceState() back instead of using the argument.
    _appearanceState = zone;
    for (IShinkansenOnChangeAppearanceState* listener :
         InterfaceHelper::FindObjects<IShinkansenOnChangeAppearanceState>())
        listener->OnChangeAppearanceState(zone);
}

void ShinkansenBody::OnTouchBegan(engine::PointerEventData&)
{
    if (ShinkansenMain* card = main())
        card->ChangeState(ShinkansenState::STOP);
}

void ShinkansenBody::OnTouchEnd(engine::PointerEventData&)
{
    ShinkansenMain* card = main();
    // A release too slow to be a flick changes nothing, so the STOP from the touch stands.
    if (!card || !willMove())
        return;
    // The sign of the release speed picks the side: a flick at -50 gives RUN_LEFT.
    card->ChangeState(HorizontalVelocity() > 0.0f ? ShinkansenState::RUN_RIGHT : ShinkansenState::RUN_LEFT);
}

bool ShinkansenBody::willMove() const
{
    return ShinkansenTrack::IsFlick(HorizontalVelocity(), WILL_MOVE_VELOCITY);
}

ShinkansenMoveDirectionState ShinkansenBody::direction() const
{
    return ShinkansenTrack::DirectionOf(HorizontalVelocity());
}

float ShinkansenBody::HorizontalVelocity() const
{
    return ShinkansenTrack::HorizontalVelocity(Rigidbody());
}

engine::Rigidbody2D* ShinkansenBody::Rigidbody() const
{
    // The cache and the warned flag are mutable so that const queries such as willMove() can do
    // the first lookup.
    return ShinkansenTrack::TrainBody(*this, _rigidbody, _rigidbodyWarned);
}

ShinkansenMain* ShinkansenBody::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ShinkansenMain>());
    return _main.Get();
}
