#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"

class SheepMain;

// One tuft of wool: the clippers' collider, named "cutter", cuts it away while the sheep is being shorn.
class SheepWool : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(SheepWool, engine::Behaviour)
public:
    static constexpr const char* CUTTER_NAME = "cutter";

    bool isExist = true;

    SheepMain* Main() const { return _main.Get(); }

    void Cut();
    // Shown again at scale 0; a scale tween on the tuft, when authored, grows it back.
    void Setup();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    engine::Ref<SheepMain> _main;
};
