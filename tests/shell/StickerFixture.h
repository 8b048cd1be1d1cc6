/*
 * Gives sticker tests a small headless run without a scene: a private data folder, a fixed
 * calendar day, audio, animation and an audio manager. A test puts bytes in the sticker file, lets
 * the code under test work over some frames, and reads back the file, the copies set aside and the
 * sounds playing. The application belongs to the run, so what is built on it must be gone before
 * the run ends.
 */
#pragma once

#include "core/audio/AudioManager.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "shell/stickers/StickerBookData.h"
#include "tests/engine/platform/FileContents.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A fresh data folder, a device whose short date is "yyyy/MM/dd" on a fixed day, and an audio manager whose
// one-shot channel a test can listen to. Physics steps once a frame.
class StickerFixture : public ::testing::Test
{
protected:
    // Fifty frames make one second of game time.
    static constexpr float FRAME = 0.02f;

    void SetUp() override
    {
        HeadlessRunOptions options = HeadlessRunOptions::Bare();
        options.settings.frameTime = FRAME;
        options.dataFolder = true;
        options.dataDir = data.Path();
        run = std::make_unique<HeadlessRun>(std::move(options));
        app = &run->app;
        auto fake = std::make_unique<engine::FakeDevice>();
        // The device services own the fake; this pointer is only borrowed, for tests that want to
        // adjust the device.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        SetDay(2026, 12, 27);
        audio = std::make_unique<engine::AudioSystem>(*app);
        animation = std::make_unique<engine::AnimatorSystem>(*app);
        audioManager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        // Animation and audio were built on the run's application, so they go before it. The plain
        // pointer is cleared since its target dies with the run.
        animation.reset();
        audio.reset();
        app = nullptr;
        run.reset();
    }

    static void SetDay(int year, int month, int day)
    {
        // Static and callable at any time, so a test can move to another day halfway through. The
        // hour stays at 10, well away from midnight.
        engine::LocalDateTime now;
        now.year = year;
        now.month = month;
        now.day = day;
        now.hour = 10;
        engine::DeviceClock::SetFixedNow(now);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    std::string FilePath() const { return data / std::string(StickerBookData::FILE_NAME); }
    std::string FileText() const { return FileContents(FilePath()); }
    void WriteFile(const std::string& bytes) const
    {
        // Takes raw bytes and not a book, so damaged content can be written as well.
        std::string error;
        ASSERT_TRUE(engine::DataFiles::WriteAll(FilePath(), bytes, error)) << error;
    }
    // The contents of the files kept aside as unreadable, oldest first.
    std::vector<std::string> Aside() const
    {
        // Matches on the full path, so a file counts only if its name is the sticker file's plus
        // ".unreadable-".
        std::vector<std::string> kept;
        for (const std::string& file : engine::DataFiles::ListFiles(data.Path()))
            if (file.starts_with(FilePath() + ".unreadable-"))
                kept.push_back(FileContents(file));
        return kept;
    }
    void RemoveAside() const
    {
        std::string error;
        for (const std::string& file : engine::DataFiles::ListFiles(data.Path()))
            if (file.starts_with(FilePath() + ".unreadable-"))
                engine::DataFiles::Delete(file, error);
    }
    // The file as it stands; none when missing. Fails the test on a damaged file.
    std::optional<StickerBookData> Stored() const
    {
        // Unlike an empty book, an empty optional means there was no file, so a test can tell the
        // two apart.
        std::optional<StickerBookData> stored;
        std::string error;
        EXPECT_TRUE(StickerBookData::LoadJson(FilePath(), stored, error)) << error;
        return stored;
    }
    std::size_t OneShotsPlaying() const { return audioManager->seOneshotChannel->audioSource->OneShotCount(); }

    TempFolder data;
    engine::FakeDevice* device = nullptr;
    std::unique_ptr<HeadlessRun> run;
    engine::Application* app = nullptr; // the run's
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::AnimatorSystem> animation;
    AudioManager* audioManager = nullptr;
};
