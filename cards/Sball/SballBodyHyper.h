#pragma once

#include "cards/Sball/SballMofli.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/runtime/Color.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <vector>

namespace engine
{
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

class ActiveObjectSelector;
class SballMainHyper;

// One body of the hyper box: its speed is capped, every tenth hard hit (every one from the tenth on for bodies
// other than the mascot) changes its look and trail colour, and its trail rests while a finger holds it.
class SballBodyHyper : public VyxCommon, public engine::CollisionHandler2D
{
    ENGINE_TYPE(SballBodyHyper, VyxCommon)
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    static constexpr float MAX_SPEED = 80.0f;     // world units per second
    static constexpr float MIN_DIRECTION = 1e-5f; // below this a velocity has no direction
    static constexpr int LOOK_CHANGE_HITS = 10;

    engine::Ref<SballMainHyper> main;
    bool isMofli = false;
    SballMofli Mofli = SballMofli::BALL;
    int curMofliIndex = 0;
    int collisionCount = 0; // hard hits since the last change of look
    int colCount = 0;       // unheld hard hits since the last swap
    int objectIndex = 0;    // the body's set in the main's list
    Clips clipsJP;
    Clips clipsEN;
    Clips clipsCN;
    Clips clips;
    std::shared_ptr<engine::AudioClip> curClip;

    void RecieveFeedBack();
    void PlaySound();
    void SetBounces(std::shared_ptr<engine::PhysicsMaterial2D> material);
    void ChangeColor(engine::Color color);
    const std::vector<engine::Color>& Colors() const { return _colors; }
    void SetColors(std::vector<engine::Color> colors) { _colors = std::move(colors); }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Before the first frame, or at the first report of a body shown in the middle of a frame.
    void Init();
    bool LooksUsable() const;
    void ChangeLook();
    void SetTrailOn(bool on);

    std::vector<engine::Color> _colors;
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<engine::TrailRenderer> _trail;
    bool _initialised = false;
    bool _looksUsable = false;
};
