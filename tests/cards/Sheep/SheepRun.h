#pragma once

#include "cards/Sheep/SheepHead.h"
#include "cards/Sheep/SheepMain.h"
#include "cards/Sheep/SheepWool.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserScale.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableOther.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A sheep scene played to its first playable frame, with the parts the tests reach for.
struct SheepRun : CardSceneRun
{
    // Inside the touch area, clear of the sheep, the mascot and the tool bar.
    static constexpr glm::vec3 GRIP_POINT{6.0f, -4.5f, 0.0f};

    SheepMain* main = nullptr;
    SheepHead* head = nullptr;
    engine::CaptureLog log;
    std::int64_t completedFrame = -1; // the frame the last tuft was cut in, by ShearAll

    explicit SheepRun(const char* level = "Sheep")
    {
        EXPECT_TRUE(loader.LoadScene(level));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        main = engine::FindObjectOfType<SheepMain>();
        head = engine::FindObjectOfType<SheepHead>();
        EXPECT_NE(main, nullptr);
        EXPECT_NE(head, nullptr);
    }

    std::vector<SheepWool*> Tufts() const
    {
        std::vector<SheepWool*> tufts;
        for (const engine::Ref<SheepWool>& wool : main->woolList)
            tufts.push_back(wool.Get());
        return tufts;
    }
    // The source of the managed channel the clipping sounds play on; none before the first cut.
    engine::AudioSource* CutChannel() const
    {
        if (!main->handle)
            return nullptr;
        for (const engine::Ref<AudioChannel>& channel : AudioManager::Instance()->seChannels)
            if (channel && channel->Id == main->handle->Id)
                return channel->audioSource.Get();
        return nullptr;
    }
    static std::size_t OneShots()
    {
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    const std::string& HeadSequence() const { return head->Sequences()->seqObjName; }

    // Drags the clippers from the grip point over every tuft still on the sheep, as a child would.
    void ShearAll()
    {
        completedFrame = -1;
        Touch(1, engine::TouchAction::Down, GRIP_POINT);
        app.RunFrames(3);
        for (SheepWool* tuft : Tufts())
        {
            if (main->state != SheepMain::SheepState::CUTTING)
                break;
            Touch(1, engine::TouchAction::Move, tuft->GetTransform().Position());
            for (int i = 0; i < 3; ++i)
            {
                if (main->state == SheepMain::SheepState::COMPLETE && completedFrame < 0)
                    completedFrame = engine::Time::frameCount();
                app.Frame();
            }
        }
        Touch(1, engine::TouchAction::Up, GRIP_POINT);
    }
    void ExpectNoComplaints() const
    {
        for (const auto& record : log.records)
            if (record.level == engine::LogLevel::Error || record.level == engine::LogLevel::Warning)
                ADD_FAILURE() << record.message;
    }
};
