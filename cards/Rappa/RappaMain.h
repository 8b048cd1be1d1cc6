#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <vector>

class RappaBody;
class RappaMofli;

// The trumpet card: the trumpet's tilt, or one of five buttons, picks the note the mascot blows; a tap on the
// mascot swaps the trumpet for a silly one.
class RappaMain : public engine::Behaviour
{
    ENGINE_TYPE(RappaMain, engine::Behaviour)
public:
    engine::Ref<RappaMofli> mofli;
    engine::Ref<RappaBody> rappa;
    bool isNormal = true;
    bool isDragging = false;
    std::optional<AudioHandle> handle;
    std::vector<std::shared_ptr<engine::AudioClip>> normalRappaSE; // one per note 0 to 4
    std::vector<std::shared_ptr<engine::AudioClip>> bakaRappaSE;

    // The tilt a note button gives the trumpet: -30, -15, 0, 15 or 30 degrees, 0 for no note.
    static float NoteRotation(int soundID) { return soundID < 0 ? 0.0f : static_cast<float>(soundID) * 15.0f - 30.0f; }

    void BlowRappa(int soundID);
    void BtnTouchBegan(int soundID);
    void BtnTouchEnded(int soundID);
    void RappaDragging(bool dragging);
};
