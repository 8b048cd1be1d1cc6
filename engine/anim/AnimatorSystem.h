#pragma once

#include "engine/runtime/FrameSystem.h"

namespace engine
{

class Application;

// Advances every running animator once per frame, after the per-frame callbacks and routines and before the
// late callbacks, by the frame's scaled time. Lives as long as the application it joined.
class AnimatorSystem final : public FrameSystem
{
public:
    explicit AnimatorSystem(Application& app);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Animate() override;

private:
    Application& _app;
};

} // namespace engine
