#include "cards/Shinkansen/ShinkansenAirHyper.h"

#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ShinkansenAirHyper)

void ShinkansenAirHyper::Describe(engine::TypeBuilder<ShinkansenAirHyper>& type)
{
    type.Field("body", &ShinkansenAirHyper::body).Operation("Animation", &ShinkansenAirHyper::Animation);
}

void ShinkansenAirHyper::Update()
{
    const ShinkansenBodyHyper* train = body.Get();
    if (!train)
        return;
    glm::vec3 position = GetTransform().Position();
    position.y = train->GetTransform().Position().y;
    GetTransform().SetPosition(position);
}

void ShinkansenAirHyper::Animation()
{
    const ShinkansenBodyHyper* train = body.Get();
    SequencialObjectController* player = Player();
    if (!train || !player)
        return;
    const bool running = train->curState() != ShinkansenHyperState::STOP;
    const bool inSight = train->appearanceState() != ShinkansenAppearanceHyperState::DISAPPEAR;
    player->PlaySequence(running && inSight ? SEQUENCE_AIR : SEQUENCE_NONE);
}

void ShinkansenAirHyper::OnChangeState(ShinkansenHyperState)
{
    Animation();
}

void ShinkansenAirHyper::OnChangeAppearanceState(ShinkansenAppearanceHyperState)
{
    Animation();
}

SequencialObjectController* ShinkansenAirHyper::Player()
{
    if (!_player)
    {
        _player.Reset(GetComponent<SequencialObjectController>());
        if (!_player && !_playerWarned)
        {
            _playerWarned = true;
            engine::Log::Warning(GetGameObject().Path() + ": the air has no SequencialObjectController");
        }
    }
    return _player.Get();
}
