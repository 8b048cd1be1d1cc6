/*
 * Loads the Neko scene, lets it run and settle, and then gives the tests short ways to read the
 * cat's face, look, sound and positions, or to push and release it. The constructor counts errors
 * across the load and only then switches the log back on. The destructor takes back the random
 * source and the menu switches, which outlive a run. Torso, Face, Look and Fling use cat
 * unchecked, so a test has to check it first.
 */
#pragma once

#include "cards/Neko/NekoBody.h"
#include "cards/Neko/NekoParts.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The cat's scene, loaded, played in and left to settle on its springs.
struct NekoRun : CardSceneRun
{
    NekoBody* cat = nullptr;
    int loadErrors = 0; // counted even while the game manager silences the log

    NekoRun()
    {
        // Reset before the load, so loadErrors holds what the load and its first frames logged,
        // without errors from an earlier test.
        engine::Log::ResetErrorCount();
        EXPECT_TRUE(loader.LoadScene("Neko"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        loadErrors = engine::Log::ErrorCount();
        engine::Log::SetEnabled(true); // the developer log, which the game manager silences
        cat = engine::FindObjectOfType<NekoBody>();
    }
    ~NekoRun()
    {
        engine::Random::Replace(nullptr);
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    static NekoParts* Part(const std::string& name)
    {
        engine::GameObject* object = engine::FindGameObject(name);
        return object ? object->GetComponent<NekoParts>() : nullptr;
    }
    engine::Rigidbody2D& Torso() const { return *cat->rBody; }
    glm::vec3 At(const std::string& name) const { return engine::FindGameObject(name)->GetTransform().Position(); }
    std::string Face() const { return cat->faceAOS->curObj->Name(); }
    int Look() const { return cat->bodyAOS->CurObjIndex(); }
    // The whole cat moving at one velocity, as a fling leaves it.
    void Fling(glm::vec2 velocity) const
    {
        for (const auto& part : cat->partsList)
            part->rBody->SetVelocity(velocity);
    }
    void Release(NekoParts& part)
    {
        // The handler is called directly and no frame runs, so a velocity set just before is the
        // one the release sees.
        engine::PointerEventData event;
        part.OnTouchEnd(event);
    }
    static std::string On(const std::optional<AudioHandle>& handle)
    {
        // Three silences are told apart: an empty handle, a channel that has stopped, and an Id
        // that no channel bears.
        if (!handle)
            return "no handle";
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel->Id == handle->Id)
                return channel->IsPlaying() ? channel->ClipName() : "stopped";
        return "no channel";
    }
    void Script(std::vector<double> draws) { engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws)); }
};
