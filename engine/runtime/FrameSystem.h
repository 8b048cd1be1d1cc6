#pragma once

namespace engine
{

// A part of the runtime that takes its turn in the frame (physics, input, animation, drawing, audio). Systems
// are called in the order of their `order` within each phase; see Application::Frame.
class FrameSystem
{
public:
    virtual ~FrameSystem() = default;

    virtual void BeforeFrame() {} // scene activation and other work that must precede the frame
    virtual void PhysicsStep() {} // the simulation and its contact callbacks, once per fixed step
    virtual void Input() {}       // sample the platform and dispatch pointer events
    virtual void Animate() {}     // animators and their events
    virtual void Draw() {}        // render, and learn what each camera sees
    virtual void AfterFrame() {}  // after deferred destruction: audio mixing, bookkeeping

    int order = 0;
};

} // namespace engine
