/*
 * Makes one key of the piano answer to touch with colour, scale and sound. Four touch callbacks
 * reduce to Press and Release, so a finger sliding across the keys plays them like separate taps.
 * Each of the two updates the key's own state first and then reports the change to the piano. The
 * sprite, the tween and the piano are looked up on first use and kept.
 */
#include "cards/Piano/PianoKey.h"

#include "cards/Piano/PianoMain.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/easer/EaserColor.h"

ENGINE_DEFINE_TYPE(PianoKey)

void PianoKey::Describe(engine::TypeBuilder<PianoKey>& type)
{
    type.Field("pressColor", &PianoKey::pressColor)
        .Field("releasedColor", &PianoKey::releasedColor)
        .Field("colorDuration", &PianoKey::colorDuration)
        .Field("pressedScale", &PianoKey::pressedScale)
        .Field("curClip", &PianoKey::curClip)
        .Field("randomClips", &PianoKey::randomClips);
}

void PianoKey::Start()
{
    // The tween is added to the first child, not to the key itself; without that child the key
    // still sounds but has no colour fade.
    engine::GameObject* face = GetGameObject().Child(0);
    if (!face)
    {
        engine::Log::Warning(GetGameObject().Path() + ": a piano key needs a child with its sprite");
        return;
    }
    EaserColor& tween = face->AddComponent<EaserColor>();
    // Only the end of the fade is set here; the colour it leaves from is put on the sprite at each
    // press.
    tween.tgtColor = releasedColor;
    tween.duration = colorDuration;
    tween._ease = EaserEase::OutSine;
}

void PianoKey::SetSound(std::shared_ptr<engine::AudioClip> clip, std::vector<std::shared_ptr<engine::AudioClip>> random)
{
    curClip = std::move(clip);
    randomClips = std::move(random);
}

void PianoKey::SetSound(std::shared_ptr<engine::AudioClip> clip)
{
    // The empty list also drops random clips from an earlier call, so the key then plays only this
    // clip.
    SetSound(std::move(clip), {});
}

void PianoKey::OnTouchBegan(engine::PointerEventData&)
{
    Press();
}

void PianoKey::OnTouchEnd(engine::PointerEventData&)
{
    Release();
}

// A finger that slides onto the key counts as a press, and one that slides off as a release.
void PianoKey::OnTouchEnter(engine::PointerEventData&)
{
    Press();
}

void PianoKey::OnTouchLeave(engine::PointerEventData&)
{
    Release();
}

void PianoKey::Press()
{
    // Coloured before the tween is started, so the key jumps to pressColor and then fades towards
    // releasedColor.
    if (engine::SpriteRenderer* sprite = KeySprite())
        sprite->color = pressColor;
    if (EaserColor* tween = ColorTween())
        tween->EaseColor();
    GetTransform().SetLocalScale(glm::vec3(pressedScale));
    const std::shared_ptr<engine::AudioClip> clip = ChooseClip();
    // Replaying on the handle's channel cuts the key's previous sound.
    if (AudioManager* audio = AudioManager::Instance())
        handle = audio->PlayManageSE(clip, handle);
    // Set before the piano is told, so code that reads the key during that call finds the new
    // state.
    _keyState = PianoTapState::ON;
    if (PianoMain* main = Main())
        main->OnChangePianoState(PianoTapState::ON);
}

void PianoKey::Release()
{
    // Empty until a press has played something, so a release without an earlier press has nothing
    // to stop.
    if (handle)
        if (AudioManager* audio = AudioManager::Instance())
            audio->StopManageSE(handle);
    _keyState = PianoTapState::OFF;
    if (PianoMain* main = Main())
        main->OnChangePianoState(PianoTapState::OFF);
}

std::shared_ptr<engine::AudioClip> PianoKey::ChooseClip() const
{
    const float r = engine::Random::Value();
    // An empty list falls through to curClip whatever the draw. With a RANDOM_RATE of 0.1, for
    // example, a draw of 0.05 would pick from the list and 0.5 would play the usual clip.
    if (r < RANDOM_RATE && !randomClips.empty())
        return randomClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(randomClips.size())))];
    return curClip;
}

engine::SpriteRenderer* PianoKey::KeySprite()
{
    if (!_sprite)
    {
        const std::vector<engine::SpriteRenderer*> sprites =
            GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>();
        // The last sprite found is the one coloured, so the order of the key's children matters
        // when sprites are added.
        if (!sprites.empty())
            _sprite.Reset(sprites.back());
    }
    return _sprite.Get();
}

EaserColor* PianoKey::ColorTween()
{
    // Looked for again while missing: a press in the key's first frame comes before the key adds its tween.
    if (!_colorTween)
        _colorTween.Reset(GetComponentInChildren<EaserColor>());
    return _colorTween.Get();
}

PianoMain* PianoKey::Main()
{
    // The scene search runs only while no piano is held, which spares later presses its cost;
    // until one is found, presses go unreported.
    if (!_main)
        _main.Reset(engine::FindObjectOfType<PianoMain>());
    return _main.Get();
}
