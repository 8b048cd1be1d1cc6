#pragma once

#include "cards/Ship/ShipMain.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxRotationSnap.h"

#include <memory>
#include <optional>

// The ship the child turns over: it settles upright or upside down; upright a touch blows the whistle, upside
// down a touched whale sings while the finger stays.
class ShipBody : public VyxBehaviour
{
    ENGINE_TYPE(ShipBody, VyxBehaviour)
public:
    static constexpr float TOUCHED_SCALE = 1.05f;

    engine::Ref<ShipMain> main;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<VyxRotationSnap> tsrs;
    engine::Ref<ActiveObjectSelector> aos; // underside: 0 island, 1 whale
    engine::Ref<engine::Transform> scaleRoot;
    engine::Ref<SequencialObjectController> whaleSOC;
    engine::Ref<SequencialObjectController> whistleSOC;
    bool isShip = true;
    bool isShipPrev = true;
    std::shared_ptr<engine::AudioClip> shipSE;
    std::shared_ptr<engine::AudioClip> whaleSE;
    std::shared_ptr<engine::AudioClip> zapanSE;
    std::optional<AudioHandle> handle;
    std::optional<AudioHandle> whaleHandle;

    // The nearest half turn of a rotation, ties to the even one.
    static long long NearestHalfTurn(float degrees);

    void CheckRotation();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
