#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/TypeFwd.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine
{

struct ParticleBurst
{
    float time = 0.0f; // seconds into the cycle
    int count = 10;
    static void DescribeRecord(RecordBuilder<ParticleBurst>& record);
};

// A simple emitter: particles leave the object within a cone around its up axis, live `startLifetime` seconds
// and fall with the gravity modifier. Particles live in world space; each is a square of the sprite (or of
// plain colour).
class ParticleSystem final : public Renderer
{
    ENGINE_TYPE(ParticleSystem, Renderer)
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 2.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color endColor = Color::White(); // the colour at the end of a particle's life
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f; // particles a second
    float shapeAngle = 25.0f;   // half the cone, degrees
    std::vector<ParticleBurst> bursts;
    bool destroyWhenDone = false; // the object goes once a non-looping system has finished
    std::shared_ptr<Sprite> sprite;

    void Play();
    void Stop();  // no more emission; live particles play out
    void Clear(); // removes the live particles
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle
    {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };
    void EmitBursts(float from, float to);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
};

} // namespace engine
