#pragma once

#include "core/audio/AudioHandle.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
struct AudioClip;
}

// The figures card's voice: a start line greets the child, each figure the scene's animation shows says its name
// (one voice per track, so two tracks may speak at once), and after PROMPT_SECONDS without a figure or a touch a
// prompt line invites the child to play.
class PatternMain : public SingletonBehaviour<PatternMain>
{
    ENGINE_TYPE(PatternMain, SingletonBehaviour<PatternMain>)
public:
    enum class FigureType
    {
        MARU = 0,
        SANKAKU = 1,
        SHIKAKU = 2,
    };

    static constexpr float PROMPT_SECONDS = 5.0f;

    std::vector<std::shared_ptr<engine::AudioClip>> startClips;
    std::optional<AudioHandle> startHandle;
    std::vector<std::shared_ptr<engine::AudioClip>> promptClips;
    int curPromptIndex = -1;
    std::optional<AudioHandle> promptHandle;
    std::shared_ptr<engine::AudioClip> maruClip;
    std::shared_ptr<engine::AudioClip> sankakuClip;
    std::shared_ptr<engine::AudioClip> shikakuClip;
    float elapsedTime = 0.0f; // seconds without activity
    bool isTouched = false;   // activity in this frame
    std::optional<AudioHandle> pattern1Handle;
    std::optional<AudioHandle> pattern2Handle;

    void PlayStartClip();
    // Track 0 is the first, any other id the second.
    void PlayFigureClip(int id, FigureType figure);
    // With a single prompt line it is said every time; with none the card stays silent.
    void PlayPromptClip();
    void TouchePatten();

protected:
    void Start() override;
    void Update() override;
    // After the pointer phase and the animator have both had their say in this frame.
    void LateUpdate() override;

private:
    static bool IsPlaying(const std::optional<AudioHandle>& handle);
    int DrawPromptIndex() const;
};

ENGINE_ENUM_NAMES(PatternMain::FigureType, {PatternMain::FigureType::MARU, "MARU"},
                  {PatternMain::FigureType::SANKAKU, "SANKAKU"}, {PatternMain::FigureType::SHIKAKU, "SHIKAKU"})
