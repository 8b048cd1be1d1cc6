#pragma once

#include "core/audio/AudioHandle.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class AudioClip;
}
class BellObject;
class VyxDragable;

// The bell card's controller: the mascot's poses, one shown at a time, and its introduction voice.
class BellMain : public SingletonBehaviour<BellMain>
{
    ENGINE_TYPE(BellMain, SingletonBehaviour<BellMain>)
public:
    // Also the index into the pose list.
    enum class MofliType
    {
        BASE = 0,
        TOUCH = 1,
        ATTAK = 2,
        OKORU = 3,
        ODOROKU = 4,
        SPEAK = 5,
    };
    static constexpr float NARE_DELAY = 0.5f;

    engine::Ref<VyxDragable> hammer;
    engine::Ref<engine::GameObject> baseMofli;
    engine::Ref<engine::GameObject> touchMofli;
    engine::Ref<engine::GameObject> attakMofli;
    engine::Ref<engine::GameObject> okoruMofli;
    engine::Ref<engine::GameObject> odorokuMofli;
    engine::Ref<engine::GameObject> speakMofli;
    std::vector<engine::Ref<engine::GameObject>> moflis; // in MofliType order, filled on the first frame
    std::vector<std::shared_ptr<engine::AudioClip>> nareClips;
    engine::Ref<BellObject> bell;
    MofliType curType = MofliType::SPEAK;
    std::optional<AudioHandle> startNareHandle; // the narration channel

    void ChangeMofli(MofliType type);
    void ChangeMofli(int index);
    void Init();
    void PlayNareRandom();

protected:
    void Start() override;

private:
    bool PoseLocked() const;
    bool NarrationPlays() const;
    engine::Routine NareRoutine();

    engine::RoutineHandle _nareRoutine;
};
