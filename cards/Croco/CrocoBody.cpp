/*
 * Plays the crocodile's part in a round: OpenMouth shows the open look, and Ugai runs the closing
 * scene. Ugai switches the game state, starts the gargle and leaves the rest to the Gargle
 * routine, which waits for each animation before starting the next and finally makes the card
 * playable again. The other objects are looked up on first use and kept.
 */
#include "cards/Croco/CrocoBody.h"

#include "cards/Croco/CrocoMain.h"
#include "cards/Croco/CrocoMouth.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(CrocoBody)

void CrocoBody::Describe(engine::TypeBuilder<CrocoBody>& type)
{
    type.Field("gara", &CrocoBody::gara)
        .Field("garaSE", &CrocoBody::garaSE)
        .Field("peSE", &CrocoBody::peSE)
        .Field("fanfare", &CrocoBody::fanfare)
        .Operation("OpenMouth", &CrocoBody::OpenMouth)
        .Operation("Ugai", &CrocoBody::Ugai);
}

ActiveObjectSelector* CrocoBody::aos()
{
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

SequencialObjectController* CrocoBody::soc()
{
    if (!_soc)
        _soc = GetComponent<SequencialObjectController>();
    return _soc.Get();
}

CrocoMain* CrocoBody::main()
{
    if (!_main)
        _main = engine::FindObjectOfType<CrocoMain>();
    return _main.Get();
}

CrocoMouth* CrocoBody::mouth()
{
    if (!_mouth)
        _mouth = engine::FindObjectOfType<CrocoMouth>();
    return _mouth.Get();
}

void CrocoBody::OpenMouth()
{
    if (ActiveObjectSelector* looks = aos())
        looks->SelectObjectByIndex(LOOK_OPEN);
}

namespace
{

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

} // namespace

// The state changes first: CrocoMouth calls this only in WashAllVirus, so leaving that state keeps
// a cup still touching the mouth from starting a second gargle.
void CrocoBody::Ugai()
{
    if (CrocoMain* game = main())
    {
        game->state = CrocoState::Ugai;
        game->InitAllVirus();
        game->HideEye();
    }
    PlayOnce(garaSE);
    if (ActiveObjectSelector* looks = aos())
        looks->SelectObjectByIndex(LOOK_GARGLE);
    if (SequencialObjectController* player = soc())
        player->PlaySequence("gara");
    if (engine::GameObject* bubbles = gara.Get())
    {
        bubbles->SetActive(true);
        if (auto* player = bubbles->GetComponent<SequencialObjectController>())
            player->PlaySequence("gara");
    }
    StartRoutine(Gargle());
}

// The player is held as a Ref by value because the routine outlives the call that made it. The
// first wait comes before the first check, so even a null or stopped player costs one physics
// step.
engine::Routine CrocoBody::WaitStopped(engine::Ref<SequencialObjectController> player)
{
    do
        co_await engine::WaitPhysicsStep{};
    while (player && player->isPlaying);
}

engine::Routine CrocoBody::Gargle()
{
    co_await WaitStopped(soc());
    if (engine::GameObject* bubbles = gara.Get())
        bubbles->SetActive(false);
    PlayOnce(peSE);
    if (SequencialObjectController* player = soc())
        player->PlaySequence("pe");
    co_await WaitStopped(soc());
    // From here a tap on the crocodile can start a new round, even while the fanfare and smile are
    // still playing.
    if (CrocoMain* game = main())
        game->state = CrocoState::Fresh;
    PlayOnce(fanfare);
    if (SequencialObjectController* player = soc())
        player->PlaySequence("smile");
    if (CrocoMouth* cupMouth = mouth())
        cupMouth->ResetCup();
}
