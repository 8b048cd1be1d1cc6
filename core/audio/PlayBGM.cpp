/*
 * Picks one of two clip names by the active scene's entry in SceneManager and plays it on music
 * channel 0, doing nothing without an AudioManager.
 */
#include "core/audio/PlayBGM.h"

#include "core/audio/AudioManager.h"
#include "core/scenes/SceneManager.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"

ENGINE_DEFINE_TYPE(PlayBGM)

void PlayBGM::Describe(engine::TypeBuilder<PlayBGM>& type)
{
    type.Field("bgm", &PlayBGM::bgm).Field("bgmHyper", &PlayBGM::bgmHyper);
}

void PlayBGM::Start()
{
    const std::string levelName = engine::Application::Current().ActiveScene().Name();
    const SceneManager* scenes = SceneManager::Instance();
    // A null info, as when there is no SceneManager, falls back to bgm below.
    const SceneInfo* info = scenes ? scenes->GetSceneInfo(levelName) : nullptr;
    const std::string& clip = info && info->isHyperContent() ? bgmHyper : bgm;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGM(clip, false, 0);
}
