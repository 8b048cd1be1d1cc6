#pragma once

#include "cards/UFO/IUFOOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>

class UFOMain;

// The saucer: it stays put on screen while the held button scrolls the world under it, and it leans into the
// turn. Its six button operations are bound to the buttons' press and release in the scene.
class UFOBody : public engine::Behaviour, public IUFOOnChangeState
{
    ENGINE_TYPE(UFOBody, engine::Behaviour)
public:
    static constexpr float POS_ACC = 0.04f;   // units a frame, a frame
    static constexpr float VEL_MAX = 0.4f;    // units a frame
    static constexpr float ROTATE_ACC = 1.0f; // degrees a frame
    static constexpr float ROTATE_MAX = 10.0f;

    float curVel = 0.0f;
    float curPos = 0.0f;
    glm::vec3 curRotate{0.0f};
    bool isTouchLeft = false;
    bool isTouchRight = false;
    bool isTouchCenter = false;
    glm::vec3 defPos{0.0f};

    void OnTouchBeganLeftButton();
    void OnTouchEndLeftButton();
    void OnTouchBeganRightButton();
    void OnTouchEndRightButton();
    void OnTouchBeganCenterButton();
    void OnTouchEndCenterButton();
    void CheckTouchButton();

    void OnChangeState(UFOState prevState, UFOState nextState) override;

protected:
    void Start() override;
    void Update() override;

private:
    UFOMain* Main();
    void Hold(bool left, bool right, bool center);
    void Release(bool& held);

    engine::Ref<UFOMain> _main;
};
