#pragma once

#include "cards/Gear/GearGear.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class SequencialObjectController;

// The gear with the Mofli's face: still until a dropped gear links it to a chain, then it turns and smiles.
class GearMofliGear : public GearGear
{
    ENGINE_TYPE(GearMofliGear, GearGear)
public:
    static constexpr const char* SMILE_SEQUENCE = "Smile";

    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<engine::GameObject> _activeFace;
    engine::Ref<engine::GameObject> _nonActiveFace;
    engine::Ref<engine::GameObject> _frontCollider; // shown while the gear turns
    std::shared_ptr<engine::AudioClip> _fanfareSE;
    std::vector<std::shared_ptr<engine::AudioClip>> _startSEs;

    void Setup();
    void SetActiveFace();
    void SetNonActiveFace();
    void SetActiveFrontCollider();

protected:
    void Update() override;
};
