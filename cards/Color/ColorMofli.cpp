/*
 * Plays one pose: Play starts the "play" sequence and the sound together, and Update switches to
 * "idle" when the sound is no longer playing. The sound's length, not the animation's, therefore
 * decides when idling begins.
 */
#include "cards/Color/ColorMofli.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ColorMofli)

void ColorMofli::Describe(engine::TypeBuilder<ColorMofli>& type)
{
    type.Field("_sprites", &ColorMofli::_sprites)
        .Field("_clip", &ColorMofli::_clip)
        .Operation("Play", &ColorMofli::Play)
        .Operation("StopSE", &ColorMofli::StopSE);
}

void ColorMofli::SetOrderInLayer(int order)
{
    for (const auto& ref : _sprites)
        if (engine::SpriteRenderer* sprite = ref.Get())
            sprite->sortingOrder = order;
}

void ColorMofli::SetMaskIntraction(engine::SpriteMaskInteraction interaction)
{
    for (const auto& ref : _sprites)
        if (engine::SpriteRenderer* sprite = ref.Get())
            sprite->maskInteraction = interaction;
}

void ColorMofli::Play()
{
    // Fetched here, so Update does nothing until Play has been called.
    _sequentialObjectController = GetComponent<SequencialObjectController>();
    if (SequencialObjectController* soc = _sequentialObjectController.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
    if (AudioManager* audio = AudioManager::Instance())
        _handle = audio->PlayManageSE(_clip, std::nullopt, AudioPlayOption::Default());
}

void ColorMofli::StopSE()
{
    // The sequence is not touched here; Update moves it to idle once the handle reports no sound.
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopManageSE(_handle);
}

void ColorMofli::Update()
{
    SequencialObjectController* soc = _sequentialObjectController.Get();
    const AudioManager* audio = AudioManager::Instance();
    // The name test keeps "idle" from being started afresh on every frame.
    if (!soc || !audio || audio->IsPlayingSE(_handle) || soc->seqObjName == IDLE_SEQUENCE)
        return;
    soc->PlaySequence(IDLE_SEQUENCE);
}
