/*
 * Decides which voice line plays when, using managed sound handles and one idle timer. Figures and
 * touches mark the frame as active and zero the timer; Update adds up time only in idle frames and
 * speaks a prompt when the limit is reached. LateUpdate clears the mark, so activity counts for
 * one frame at a time. The start line has priority: figures are not voiced until it has played
 * out.
 */
#include "cards/Pattern/PatternMain.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(PatternMain)

void PatternMain::Describe(engine::TypeBuilder<PatternMain>& type)
{
    type.Field("startClips", &PatternMain::startClips)
        .Field("promptClips", &PatternMain::promptClips)
        .Field("curPromptIndex", &PatternMain::curPromptIndex)
        .Field("maruClip", &PatternMain::maruClip)
        .Field("sankakuClip", &PatternMain::sankakuClip)
        .Field("shikakuClip", &PatternMain::shikakuClip)
        .Field("elapsedTime", &PatternMain::elapsedTime)
        .Operation("PlayStartClip", &PatternMain::PlayStartClip)
        .Operation("PlayPromptClip", &PatternMain::PlayPromptClip)
        .Operation("TouchePatten", &PatternMain::TouchePatten);
}

bool PatternMain::IsPlaying(const std::optional<AudioHandle>& handle)
{
    const AudioManager* audio = AudioManager::Instance();
    return audio && audio->IsPlayingSE(handle);
}

void PatternMain::Start()
{
    PlayStartClip();
}

void PatternMain::PlayStartClip()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || startClips.empty())
        return;
    startHandle = audio->PlayManageSE(startClips);
}

void PatternMain::PlayFigureClip(int id, FigureType figure)
{
    // Marked before the checks below, so a figure that stays silent still holds off the prompt.
    isTouched = true;
    elapsedTime = 0.0f;
    // An empty handle means that no start line has been started, and figures stay silent then as
    // well.
    if (!startHandle || IsPlaying(startHandle))
        return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // A value that is neither SHIKAKU nor SANKAKU gets the maru clip.
    const std::shared_ptr<engine::AudioClip>& clip = figure == FigureType::SHIKAKU   ? shikakuClip
                                                     : figure == FigureType::SANKAKU ? sankakuClip
                                                                                     : maruClip;
    // A reference, so the new handle lands in the member of the chosen track and the other track
    // plays on.
    std::optional<AudioHandle>& track = id == 0 ? pattern1Handle : pattern2Handle;
    if (IsPlaying(track))
        audio->StopManageSE(track);
    track = audio->PlayManageSE(clip);
}

void PatternMain::TouchePatten()
{
    isTouched = true;
    elapsedTime = 0.0f;
}

void PatternMain::Update()
{
    // The timer stands at zero while a prompt plays, so the next five seconds count from the end
    // of the line, not from its start.
    if (isTouched || IsPlaying(promptHandle))
        return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime < PROMPT_SECONDS)
        return;
    PlayPromptClip();
    elapsedTime = 0.0f;
}

void PatternMain::LateUpdate()
{
    isTouched = false;
}

// Draws a prompt index other than the last one. Needs at least one clip, which PlayPromptClip
// checks before calling.
int PatternMain::DrawPromptIndex() const
{
    const int count = static_cast<int>(promptClips.size());
    // With one clip the loop below would never end once index 0 had been used.
    if (count == 1)
        return 0;
    // Starting from the last index forces at least one draw. With three clips and a last index of
    // 1, it repeats until 0 or 2 comes up; the initial -1 rules out none.
    int index = curPromptIndex;
    while (index == curPromptIndex)
        index = engine::Random::Range(0, count);
    return index;
}

void PatternMain::PlayPromptClip()
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || promptClips.empty())
        return;
    curPromptIndex = DrawPromptIndex();
    promptHandle = audio->PlayManageSE(promptClips[static_cast<std::size_t>(curPromptIndex)]);
}
