/*
 * Adds an audio system and an audio manager to the touch scene and gives tests a view of the
 * manager's channels. The audio system needs the app, so it is built after the base set-up and
 * released before the base tear-down.
 */
#pragma once

#include "VyxTouchFixture.h"

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>

// The touch scene with a headless audio manager.
class VyxSoundFixture : public VyxTouchFixture
{
protected:
    void SetUp() override
    {
        VyxTouchFixture::SetUp();
        // The mixer is shared by the whole process, so settings from an earlier test would carry
        // over.
        engine::AudioMixer::Shared().Reset();
        audio = std::make_unique<engine::AudioSystem>(*app);
        manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        app->Frame();
    }
    void TearDown() override
    {
        // The source is static and may refer to a test's local variables, so it must not outlast
        // the test.
        AudioManager::SetLanguageSource(nullptr);
        audio.reset();
        VyxTouchFixture::TearDown();
    }

    static std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name)
    {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->sampleRate = 8000;
        // 40000 samples at 8000 per second last long enough to be still playing when a test looks.
        clip->samples.assign(8000 * 5, 0.5f);
        return clip;
    }
    AudioChannel& Channel(const AudioHandle& handle) const
    {
        for (const auto& channel : manager->seChannels)
            if (channel->Id == handle.Id)
                return *channel;
        throw std::runtime_error("no channel");
    }
    std::size_t OneShots() const { return manager->seOneshotChannel->audioSource->OneShotCount(); }
    // Every managed channel that plays something.
    int PlayingChannels() const
    {
        int count = 0;
        for (const auto& channel : manager->seChannels)
            count += channel->IsPlaying();
        return count;
    }

    std::unique_ptr<engine::AudioSystem> audio;
    AudioManager* manager = nullptr;
};
