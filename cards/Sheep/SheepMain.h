/*
 * Holds the state of one shearing cycle, which runs from CUTTING through COMPLETE and RESET back
 * to CUTTING. Tufts report in through Cut() and ask isCuttingState() first when the clippers touch
 * them; a single listener follows the cycle through OnChangeState.
 */
#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class Rigidbody2D;
}

class SheepHead;
class SheepWool;
class VyxElement;

// The shearing: tufts cut by the clippers, the clipping sound, and the regrowth once the sheep is bare.
class SheepMain : public engine::Behaviour
{
    ENGINE_TYPE(SheepMain, engine::Behaviour)
public:
    enum class SheepState : int
    {
        INIT = 0,
        CUTTING = 1,
        COMPLETE = 2,
        RESET = 3
    };
    friend ENGINE_ENUM_NAMES(SheepState, {SheepState::INIT, "INIT"}, {SheepState::CUTTING, "CUTTING"},
                             {SheepState::COMPLETE, "COMPLETE"}, {SheepState::RESET, "RESET"})

        static constexpr const char* FINISH_ROUTINE = "Finish";
    static constexpr float SNEEZE_DELAY = 0.5f;
    static constexpr float RESET_DELAY = 2.5f;        // after the sneeze
    static constexpr float FINISHING_MARK = -2000.0f; // elapsedTime once the finishing sound took over
    // Where the clippers are put at COMPLETE, so they don't rest over the tufts that grow back.
    static constexpr glm::vec2 CUTTER_AWAY{2000.0f, 0.0f};

    SheepState state = SheepState::CUTTING;
    engine::Ref<SheepHead> head;
    std::vector<engine::Ref<SheepWool>> woolList;
    // The tufts still to be cut, copied from woolList at each start and reset. Cut() removes one
    // entry per tuft, so woolList must name each tuft once.
    std::vector<engine::Ref<SheepWool>> existWoolList;
    engine::Ref<VyxElement> touchArea;
    engine::Ref<engine::Rigidbody2D> cutterBody;
    std::shared_ptr<engine::AudioClip> cutSE;
    std::shared_ptr<engine::AudioClip> cutSE_fin;
    std::shared_ptr<engine::AudioClip> resetSE;
    // Seconds the clipping loop runs before cutSE_fin replaces it.
    float cutSE_dur = 0.2f;
    // Seconds since the loop began; negative once the finishing sound has taken over.
    float elapsedTime = 0.0f;
    // The sound last started for clipping, loop or finish; passed back in so that the next one
    // replaces it.
    std::optional<AudioHandle> handle;
    // One listener only: setting it replaces the previous one.
    std::function<void(SheepState)> OnChangeState;

    bool isCuttingState() const { return state == SheepState::CUTTING; }

    // Acts even when s is the current state: a second COMPLETE starts the finish routine again.
    void ChangeState(SheepState s);
    void Cut(SheepWool& wool);
    void CheckWool();
    void Reset();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Finish();
};
