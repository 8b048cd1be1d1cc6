#include "RenderFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Random.h"

namespace
{

class EffectsTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        UseBackend(std::make_unique<engine::SoftwareBackend>());
        engine::Random::Seed(3);
    }

    engine::ParticleSystem& AddParticles()
    {
        engine::GameObject& o = engine::GameObject::Create("Sparks");
        auto& p = o.AddComponent<engine::ParticleSystem>();
        p.startColor = p.endColor = {1, 0, 0, 1};
        return p;
    }
};

TEST_F(EffectsTest, ParticlesEmitAtTheirRateLiveTheirLifetimeAndStop)
{
    AddCamera();
    auto& p = AddParticles(); // plays on creation: 10 a second, 2 s each
    app->RunFrames(60);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.ParticleCount(), 10, 1);
    app->RunFrames(120);
    EXPECT_NEAR(p.ParticleCount(), 20, 1); // the first ones have died
    const auto screen = Capture();
    EXPECT_TRUE(p.IsVisible());
    EXPECT_GT(p.GetBounds().Max().y, 0.5f); // they rise along the object's up axis

    p.Stop();
    EXPECT_FALSE(p.IsEmitting());
    app->RunFrames(30);
    EXPECT_TRUE(p.IsPlaying()); // live particles play out
    app->RunFrames(120);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(EffectsTest, BurstsSimulationSpeedAndDestroyWhenDone)
{
    auto& p = AddParticles();
    p.Stop();
    p.Clear();
    p.rateOverTime = 0.0f;
    p.looping = false;
    p.duration = 1.0f;
    p.bursts = {{0.0f, 5}, {0.5f, 7}};
    p.simulationSpeed = 2.0f;
    p.startLifetime = 1.0f;
    p.destroyWhenDone = true;
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 5);
    app->RunFrames(16); // 0.27 s at double speed: past the second burst
    EXPECT_EQ(p.ParticleCount(), 12);
    engine::Ref<engine::GameObject> object(p.GetGameObject());
    app->RunFrames(60);
    EXPECT_FALSE(object); // finished, so its object went
}

TEST_F(EffectsTest, TrailFollowsItsObjectAndForgetsOldPoints)
{
    AddCamera();
    engine::GameObject& o = engine::GameObject::Create("Ball");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = trail.endWidth = 0.2f;
    trail.startColor = trail.endColor = {0, 1, 0, 1};
    for (int i = 0; i < 20; ++i)
    {
        o.GetTransform().SetPosition({-1.5f + i * 0.1f, 0, 0});
        app->Frame();
    }
    const auto screen = Capture();
    // The ball is at x = 0.4 (pixel 240); 0.5 s is 30 frames, so the whole path since x = -1.5 is kept.
    EXPECT_TRUE(Near(screen->GetPixel(100, 150), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(screen->GetPixel(230, 150), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(screen->GetPixel(100, 170), engine::Color::Black()));
    app->RunFrames(40); // standing still: the old points drop out
    EXPECT_LE(trail.PositionCount(), 1);
    EXPECT_TRUE(Near(Capture()->GetPixel(100, 150), engine::Color::Black()));
}

} // namespace
