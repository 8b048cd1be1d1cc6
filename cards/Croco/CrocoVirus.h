#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

class CrocoMain;
class SequencialObjectController;

// A germ on the crocodile's teeth: three scrubs of the brush, each after the last one's sound, wash it, and each
// leaves foam behind.
class CrocoVirus : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(CrocoVirus, VyxBehaviour)
public:
    static constexpr int SCRUBS_TO_WASH = 3;
    static constexpr float FOAM_SPREAD = 0.5f; // the foam lands up to this far off the germ on both axes
    static constexpr const char* BRUSH_TAG = "brush";

    std::shared_ptr<engine::AudioClip> washSE;
    std::optional<AudioHandle> handle;
    std::vector<std::shared_ptr<engine::AudioClip>> virusSE;
    std::shared_ptr<engine::GameObject> awa;
    std::vector<engine::Ref<engine::GameObject>> awas;
    bool IsWashed = false;
    int WashCounter = 0;
    bool IsPlayingSE = false;

    void Initialize();
    void Birth();
    void BeWashed();
    void CreateAwa();

    SequencialObjectController* soc();

    void OnTriggerEnter2D(engine::Collider2D& other) override { Scrub(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Scrub(other); }

private:
    void Scrub(engine::Collider2D& other);
    engine::Routine CheckPlayingSE();
    CrocoMain* main();

    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<CrocoMain> _main;
};
