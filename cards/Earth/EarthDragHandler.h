#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

namespace engine
{
class PointerEventData;
class Rigidbody2D;
class Rigidbody3D;
} // namespace engine

class ActiveObjectSelector;

// The globe card: a finger inside the drag area turns the globe, leaving it or letting go flings it, three idle
// seconds start a spin of its own, and every third full turn shows another satellite.
class EarthDragHandler : public VyxBehaviour
{
    ENGINE_TYPE(EarthDragHandler, VyxBehaviour)
public:
    static constexpr float SMOOTHING = 0.9f; // of the drag speed per step
    static constexpr float IDLE_TORQUE = -5.0f;
    static constexpr int NO_SATELLITE = 3;
    // The drag speed counts degrees per physics step; the body takes degrees per second, and the fling carries
    // on at about the speed of the drag when each degree per step spins it a radian per second.
    static constexpr float FLING_UNITS = 57.2957795f;

    engine::PointerEventData* eventData = nullptr; // the holding finger, none when not held
    float angularDrag = 0.97f;                     // per frame while not dragging
    engine::Ref<engine::Rigidbody2D> dragArea;
    engine::Ref<engine::Rigidbody3D> earthModel;
    float dragRate = 1.0f; // degrees of turn per world unit of finger movement
    float dragSpeed = 0.0f;
    bool isDraging = false;
    float elapsedTime = 0.0f;
    float waitInterval = 3.0f;
    engine::Ref<ActiveObjectSelector> satelliteAOS;
    float prevRot = 0.0f;
    float totalRot = 180.0f;

    // The satellite slot for a net turn of `totalRot` degrees: one for a turn after every third, else none.
    static int SatelliteIndex(float totalRot);
    // The globe's angular velocity, in degrees per second, for a fling of `dragSpeed`.
    static float FlingVelocity(float dragSpeed) { return dragSpeed * FLING_UNITS; }

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

    void DragUpdate();
    virtual void ReleaseUpdate();
    void UpdateSatellite();
    // Adds the step's turn of the globe to the count.
    void CountRotation();

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool FingerInArea() const;
    float GlobeY() const;
    void Turn();
    void Coast();
    void Fling();
};
