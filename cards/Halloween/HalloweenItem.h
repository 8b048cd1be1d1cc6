/*
 * Declares a costume's component references, its thresholds and the worn state that Attach and
 * Detach switch. Two events announce each switch, and through them HalloweenMain keeps a single
 * costume on.
 */
#pragma once

#include "core/audio/ThreeLanguagesAudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Event.h"
#include "touch/vyx/VyxBehaviour.h"

namespace engine
{
class Rigidbody2D;
class SortingGroup;
class Transform;
} // namespace engine

class SequencialObjectController;
class VyxDragableThreshold;
class VyxPositionSnap;
class VyxScaleBegin;
class VyxScaleSnap;
class VyxSoundGeneral;
class VyxSoundLanguage;

// One costume: let go near the Mofli it snaps on and speaks its line; pulled far enough it comes off and springs home.
class HalloweenItem : public VyxBehaviour
{
    ENGINE_TYPE(HalloweenItem, VyxBehaviour)
public:
    using Event = engine::Event<HalloweenItem*>;

    static constexpr float PRESS_SCALE_GAIN = 0.1f; // a pressed costume swells this much over its scale
    static constexpr const char* SEQUENCE_PLAY = "play";
    static constexpr const char* SEQUENCE_STOP = "stop";

    // Awake fills these from the costume's own object. A missing component leaves its reference
    // empty, and the steps that need it are skipped.
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<VyxPositionSnap> positionSnap;
    engine::Ref<VyxScaleSnap> scaleSnap;
    engine::Ref<VyxScaleBegin> scaleBegin;
    engine::Ref<VyxDragableThreshold> dragableThreshold;
    engine::Ref<VyxSoundGeneral> soundGeneral;
    engine::Ref<VyxSoundLanguage> soundClip;
    engine::Ref<SequencialObjectController> seqObjController;
    engine::Ref<engine::Transform> mofliTransform;
    float scaleOnAttach = 1.0f;
    // How far a worn costume must be dragged before it comes off; snapThreshold below is the
    // separate world distance within which a released one goes on.
    float dragThreshold = 2.0f;
    float snapThreshold = 2.0f;
    ThreeLanguagesAudioClip attachClip;
    float initialScale = 1.0f;
    int initialOrder = 0;
    bool isAttach = false;
    // Listeners receive the costume itself, so one handler can serve them all.
    Event onAttach;
    Event onDetach;

    // Checks neither distance nor isAttach, which is left to the caller; calling it on a worn
    // costume plays the sound and raises the event again.
    void Attach();
    void Detach();
    // Sets both the resting and the pressed scale; applyBegin chooses which of them the transform
    // takes right away.
    void SetScale(float scale, bool applyBegin);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaySequence(const char* name);
    void SetOrder(int order);
};
