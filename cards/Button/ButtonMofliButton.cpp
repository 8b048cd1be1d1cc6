/*
 * Plays a toy's reaction to a press: a touch sound, then a random voice with a matching sequence,
 * then rest. SwitchOn starts the routine only when IsPlaying is clear, so a press during a
 * reaction is counted by the board but changes nothing here. The voice is chosen by one index into
 * the list for the current language, and the same index picks the movement. IsPlaying is cleared
 * by the routine's end or by Reset.
 */
#include "cards/Button/ButtonMofliButton.h"

#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ButtonMofliButton)

void ButtonMofliButton::Describe(engine::TypeBuilder<ButtonMofliButton>& type)
{
    type.Field("curClip", &ButtonMofliButton::curClip)
        .Field("touchClip", &ButtonMofliButton::touchClip)
        .Field("voiceClips_JP", &ButtonMofliButton::voiceClips_JP)
        .Field("voiceClips_EN", &ButtonMofliButton::voiceClips_EN)
        .Field("voiceClips_CN", &ButtonMofliButton::voiceClips_CN)
        .Field("IsPlaying", &ButtonMofliButton::IsPlaying)
        .Field("flashImage", &ButtonMofliButton::flashImage)
        .Field("easerRotate", &ButtonMofliButton::easerRotate)
        .Field("sequencialObjectController", &ButtonMofliButton::sequencialObjectController)
        .Field("language", &ButtonMofliButton::language)
        .Operation("OnTouchBegan", &ButtonMofliButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonMofliButton::OnTouchEnd)
        .Operation("PlayMofliReactionRandom", &ButtonMofliButton::PlayMofliReactionRandom);
}

void ButtonMofliButton::Start()
{
    // Read once, over whatever the field held; VoiceAt goes by this value from then on.
    language = LocalizeSystem::CurrentLanguage();
    if (!sequencialObjectController)
        sequencialObjectController.Reset(GetComponent<SequencialObjectController>());
    if (!easerRotate)
        easerRotate.Reset(GetComponent<EaserRotate>());
    HideIfShown(flashImage.Get());
}

void ButtonMofliButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonMofliButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonMofliButton::Test()
{
    OnTouchBegan(nullptr);
}

void ButtonMofliButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonMofliButton::Explode()
{
    // By now the board's reset has stopped the reaction, which would otherwise end by playing the
    // rest sequence over this one.
    PlaySequence(SEQ_BLASTED);
}

void ButtonMofliButton::PlaySequence(const char* name)
{
    if (SequencialObjectController* sequences = sequencialObjectController.Get())
        sequences->PlaySequence(name);
}

void ButtonMofliButton::SwitchOn()
{
    // IsPlaying is this class's own flag and hides the base's function of the same name. Unlike a
    // button that restarts on a press, this one lets its reaction finish.
    if (IsPlaying)
        return;
    IsPlaying = true;
    RestartRoutine(switchOnCorourine, SwitchOnRoutine());
}

engine::Routine ButtonMofliButton::SwitchOnRoutine()
{
    PlaySequence(SEQ_ON);
    PlayOn(touchClip, touchSEHandle);
    co_await WaitForSound(touchSEHandle);
    PlayMofliReactionRandom();
    // A fixed time from the start of the reaction; neither the voice nor the sequence is waited
    // for.
    co_await engine::WaitSeconds(REACTION_SECONDS);
    PlaySequence(SEQ_REST);
    IsPlaying = false;
}

// Gives null for a language without a list, which leaves the reaction without a voice of its own.
std::shared_ptr<engine::AudioClip> ButtonMofliButton::VoiceAt(int index) const
{
    const std::vector<std::shared_ptr<engine::AudioClip>>* clips = nullptr;
    switch (language)
    {
    case LocalizeSystem::Language::Japanese:
        clips = &voiceClips_JP;
        break;
    case LocalizeSystem::Language::English:
        clips = &voiceClips_EN;
        break;
    case LocalizeSystem::Language::Chinese:
        clips = &voiceClips_CN;
        break;
    default:
        return nullptr;
    }
    // The lists are authored to the same length; a shorter one stays silent past its end.
    if (index < 0 || index >= static_cast<int>(clips->size()))
        return nullptr;
    return (*clips)[static_cast<std::size_t>(index)];
}

void ButtonMofliButton::PlayMofliReactionRandom()
{
    // The Japanese list sets the range in each language, so an index stands for the same reaction
    // everywhere. An empty list skips the draw and gives 0.
    const int index = voiceClips_JP.empty() ? 0 : engine::Random::Range(0, static_cast<int>(voiceClips_JP.size()));
    curClip = VoiceAt(index);
    PlayOn(curClip, voiceSEHandle);
    // With three clips, 0 and 1 lead to reaction A and 2 to reaction B with the turn. An index of
    // 3 or more plays its voice but starts no new sequence.
    if (index <= 1)
        PlaySequence(SEQ_REACTION_A);
    else if (index == 2)
    {
        PlaySequence(SEQ_REACTION_B);
        if (EaserRotate* turn = easerRotate.Get())
            turn->EaseRotate();
    }
}

void ButtonMofliButton::Reset()
{
    StopSound(voiceSEHandle);
    StopSound(touchSEHandle);
    // Stopped before the rest sequence is played, so the routine cannot start a reaction after it.
    StopRoutineField(switchOnCorourine);
    PlaySequence(SEQ_REST);
    // The stopped routine no longer clears the flag itself; left set, it would make SwitchOn turn
    // away later presses.
    IsPlaying = false;
}
