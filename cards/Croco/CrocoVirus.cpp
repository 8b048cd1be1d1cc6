/*
 * Turns contact with the brush into washing. Scrub filters the contacts, BeWashed plays the sound
 * and animation and adds foam, and CheckPlayingSE holds back the next scrub until the sound ends.
 * Each accepted scrub moves the game to Washing and has CrocoMain recount; Initialize later
 * removes the foam and the progress for the next round.
 */
#include "cards/Croco/CrocoVirus.h"

#include "cards/Croco/CrocoBrush.h"
#include "cards/Croco/CrocoMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CrocoVirus)

void CrocoVirus::Describe(engine::TypeBuilder<CrocoVirus>& type)
{
    type.Field("washSE", &CrocoVirus::washSE)
        .Field("virusSE", &CrocoVirus::virusSE)
        .Field("awa", &CrocoVirus::awa)
        .Field("IsWashed", &CrocoVirus::IsWashed)
        .Field("WashCounter", &CrocoVirus::WashCounter)
        .Operation("Initialize", &CrocoVirus::Initialize)
        .Operation("Birth", &CrocoVirus::Birth)
        .Operation("BeWashed", &CrocoVirus::BeWashed)
        .Operation("CreateAwa", &CrocoVirus::CreateAwa);
}

SequencialObjectController* CrocoVirus::soc()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    return _soc.Get();
}

CrocoMain* CrocoVirus::main()
{
    if (!_main)
        _main = engine::FindObjectOfType<CrocoMain>();
    return _main.Get();
}

void CrocoVirus::Initialize()
{
    for (const auto& foam : awas)
        if (foam)
            engine::Destroy(*foam);
    awas.clear();
    IsWashed = false;
    WashCounter = 0;
}

void CrocoVirus::Birth()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(virusSE);
    if (SequencialObjectController* player = soc())
        player->PlaySequence("move");
}

void CrocoVirus::Scrub(engine::Collider2D& other)
{
    if (!other.GetGameObject().CompareTag(BRUSH_TAG))
        return;
    const CrocoBrush* brush = CrocoBrush::Instance();
    // IsPlayingSE spaces the scrubs out: contact is reported again while the brush stays, and
    // without it three reports in a row would wash the germ.
    if (!brush || !brush->IsWashable || IsWashed || IsPlayingSE)
        return;
    BeWashed();
    ++WashCounter;
    CrocoMain* game = main();
    // A scrub on a leftover germ takes WashAllVirus back to Washing; the recount below restores it
    // in the same call if at least 80 percent are still washed.
    if (game && game->state != CrocoState::Washing)
        game->state = CrocoState::Washing;
    if (WashCounter >= SCRUBS_TO_WASH)
        IsWashed = true;
    if (game)
        game->CheackWashedVirusCount();
}

void CrocoVirus::BeWashed()
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        handle = audio->PlayManageSE(washSE, handle);
        // Set before the routine starts, because the routine is what clears it.
        IsPlayingSE = true;
        StartRoutine("CheckPlayingSE", CheckPlayingSE());
    }
    if (SequencialObjectController* player = soc())
        player->PlaySequence("bewashed");
    CreateAwa();
}

engine::Routine CrocoVirus::CheckPlayingSE()
{
    // Waiting before the first check keeps at least one physics step between scrubs, even if the
    // sound never started.
    do
        co_await engine::WaitPhysicsStep{};
    while (AudioManager::Instance() && AudioManager::Instance()->IsPlayingSE(handle));
    IsPlayingSE = false;
}

void CrocoVirus::CreateAwa()
{
    if (!awa)
        return;
    // One draw serves both axes, so foam lands on a diagonal through the germ: with r = 0.3, a
    // germ at (2, 1) gets foam at (2.3, 1.3).
    const float r = engine::Random::Range(-FOAM_SPREAD, FOAM_SPREAD);
    const glm::vec3 at = GetTransform().Position();
    engine::GameObject& foam = engine::Instantiate(*awa, &GetTransform(), false);
    foam.GetTransform().SetPosition({at.x + r, at.y + r, 0.0f});
    if (auto* player = foam.GetComponent<SequencialObjectController>())
        player->PlaySequence("bubble");
    // Scrub raises WashCounter only after this call, so the three foams add 0, 1 and 2 to their
    // order.
    if (auto* group = foam.GetComponent<engine::SortingGroup>())
        group->sortingOrder += WashCounter;
    // Kept so that Initialize can destroy the foam.
    awas.emplace_back(&foam);
}
