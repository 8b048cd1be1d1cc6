#pragma once

#include "core/base/SingletonBehaviour.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/DeviceClock.h"

#include <functional>
#include <memory>
#include <vector>

// The first object of the run: makes the run-wide managers, sets the frame pacing and reports every finished scene
// change. Also carries the page numbers the menus hand each other across loads.
class GameManager : public SingletonBehaviour<GameManager>
{
    ENGINE_TYPE(GameManager, SingletonBehaviour<GameManager>)
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int VSYNC_COUNT = 0;

    // Runs once per launch when the game manager starts, in place of the review prompt's count (tests count
    // launches with it); null gives the review prompt's count back.
    using LaunchCounter = std::function<void()>;
    static void SetLaunchCounter(LaunchCounter counter);

    static engine::LocalDateTime Today() { return engine::DeviceClock::Today(); }

    std::vector<std::shared_ptr<engine::GameObject>> instantiateTargets;
    int currentPageIndex = -1;
    int currentStickerBookPageIndex = -1;

    void OnSceneChange(SceneManager::Level level);

    bool destroyObject() const override { return true; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline LaunchCounter launchCounter;
    engine::Ref<SceneManager> _listenedManager;
};
