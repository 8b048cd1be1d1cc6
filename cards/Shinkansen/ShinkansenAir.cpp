#include "cards/Shinkansen/ShinkansenAir.h"

#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ShinkansenAir)

void ShinkansenAir::Describe(engine::TypeBuilder<ShinkansenAir>& type)
{
    type.Operation("Animation", &ShinkansenAir::Animation);
}

void ShinkansenAir::Update()
{
    const ShinkansenBody* train = body();
    if (!train)
        return;
    glm::vec3 position = GetTransform().Position();
    position.y = train->GetTransform().Position().y;
    GetTransform().SetPosition(position);
}

void ShinkansenAir::Animation()
{
    ShinkansenMain* card = main();
    const ShinkansenBody* train = body();
    SequencialObjectController* player = Player();
    if (!card || !train || !player)
        return;
    const bool running = card->curState() != ShinkansenState::STOP;
    const bool inSight = train->appearanceState() != ShinkansenAppearanceState::DISAPPEAR;
    player->PlaySequence(running && inSight ? SEQUENCE_AIR : SEQUENCE_NONE);
}

void ShinkansenAir::OnChangeState(ShinkansenState)
{
    Animation();
}

void ShinkansenAir::OnChangeAppearanceState(ShinkansenAppearanceState)
{
    Animation();
}

SequencialObjectController* ShinkansenAir::Player()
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

ShinkansenMain* ShinkansenAir::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<ShinkansenMain>());
    return _main.Get();
}

ShinkansenBody* ShinkansenAir::body()
{
    if (!_body)
        _body.Reset(engine::FindObjectOfType<ShinkansenBody>());
    return _body.Get();
}
