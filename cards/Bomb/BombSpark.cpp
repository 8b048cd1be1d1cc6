/*
 * A press stops the spark's animation and its looping hiss and tells the card's main object; a
 * release starts both again. Both touch handlers change sound and animation only while the card is
 * in BEFORE. The handle that Hiss stores is what the later stop uses, in SetDisable as well as on
 * a press.
 */
#include "cards/Bomb/BombSpark.h"

#include "cards/Bomb/BombMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BombSpark)

void BombSpark::Describe(engine::TypeBuilder<BombSpark>& type)
{
    type.Field("sparkSE", &BombSpark::sparkSE).Field("holdSE", &BombSpark::holdSE);
}

void BombSpark::Awake()
{
    VyxBehaviour::Awake();
    soc = GetComponent<SequencialObjectController>();
}

void BombSpark::Start()
{
    main = engine::FindObjectOfType<BombMain>();
}

BombMain* BombSpark::Main()
{
    // Lit in the frame it was switched on, the spark may be touched before its first frame.
    if (!main)
        main = engine::FindObjectOfType<BombMain>();
    return main.Get();
}

void BombSpark::Play(const char* sequence)
{
    if (soc)
        soc->PlaySequence(sequence);
}

void BombSpark::Hiss()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && sparkSE)
        handle = audio->PlayManageSE(sparkSE, handle, AudioPlayOption::Loop());
}

void BombSpark::Setup()
{
    Play("play");
    Hiss();
}

void BombSpark::SetDisable()
{
    Play("stop");
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(handle);
}

void BombSpark::OnTouchBegan(engine::PointerEventData&)
{
    BombMain* card = Main();
    if (!card || card->state() != BombMain::BombState::BEFORE)
        return;
    _isHold = true;
    Play("stop");
    AudioManager* audio = AudioManager::Instance();
    if (audio && holdSE)
        audio->PlaySE(holdSE);
    if (audio)
        audio->StopManageSE(handle);
    // The flag is already set here, so whatever CountSpeedUp reaches sees isHold() as true.
    card->CountSpeedUp();
}

void BombSpark::OnTouchEnd(engine::PointerEventData&)
{
    // Cleared before the state check, so a finger lifted after the card has left BEFORE does not
    // leave the spark held.
    _isHold = false;
    if (BombMain* card = Main(); !card || card->state() != BombMain::BombState::BEFORE)
        return;
    Play("play");
    Hiss();
}
