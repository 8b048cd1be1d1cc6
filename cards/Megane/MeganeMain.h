#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

class MeganeIcon;
class MeganeMofli;

// The glasses card: at most one pair is worn; the face shows the look of the pair worn, or none.
class MeganeMain : public engine::Behaviour
{
    ENGINE_TYPE(MeganeMain, engine::Behaviour)
public:
    // The face shown, which is also its index in the mascot's face selector.
    enum class MeganeState
    {
        NORMAL = 0,
        NONE = 1,
        QUEEN = 2,
        OYAJI = 3,
        SMILE = 4,
        STUDY = 5,
        AFLO = 6,
    };
    static constexpr float SEAT_DISTANCE = 2.0f;

    MeganeState state = MeganeState::NORMAL;
    engine::Ref<MeganeMofli> mofli;
    engine::Ref<MeganeIcon> curIcon;

    // Puts the icon on when it was let go near its seat, giving back the pair worn before.
    bool CheckChange(MeganeIcon& icon);
    void RemoveMegane();
    void ChangeState(MeganeState next);
};

ENGINE_ENUM_NAMES(MeganeMain::MeganeState, {MeganeMain::MeganeState::NORMAL, "NORMAL"},
                  {MeganeMain::MeganeState::NONE, "NONE"}, {MeganeMain::MeganeState::QUEEN, "QUEEN"},
                  {MeganeMain::MeganeState::OYAJI, "OYAJI"}, {MeganeMain::MeganeState::SMILE, "SMILE"},
                  {MeganeMain::MeganeState::STUDY, "STUDY"}, {MeganeMain::MeganeState::AFLO, "AFLO"})
