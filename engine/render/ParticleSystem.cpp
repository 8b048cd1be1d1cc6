/*
 * Simulates particles in world space and draws each as a square in the xy plane. Play opens a
 * cycle; Update then moves and expires particles before it emits new ones from bursts and the
 * steady rate. `_emitting` ends with Stop or with a non-looping cycle, while `_playing` lasts
 * until an Update finds no particles left. New particles all come from Emit, which enforces
 * `maxParticles`.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

void ParticleBurst::DescribeRecord(RecordBuilder<ParticleBurst>& record)
{
    record.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}
namespace
{
constexpr float GRAVITY = 9.81f;
}

ENGINE_DEFINE_TYPE(ParticleSystem)

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type)
{
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
        .Field("sprite", &ParticleSystem::sprite)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake()
{
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    // Calling Play while already emitting changes nothing. After Stop it begins a new cycle, and
    // particles still alive stay.
    if (!_playing || !_emitting)
    {
        _cycleTime = 0.0f;
        _emitDebt = 0.0f;
        // Burst windows leave out their start, so Update's first window, which begins at 0, would
        // miss a burst at time 0. Starting from -1 catches it here.
        EmitBursts(-1.0f, 0.0f);
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop()
{
    // `_playing` stays set so that Update can notice when the last particle has gone.
    _emitting = false;
}

void ParticleSystem::Clear()
{
    // The flags and the cycle time are untouched, so a system that is emitting carries on.
    _particles.clear();
}

void ParticleSystem::Emit(int count)
{
    const Transform& t = GetTransform();
    // What exceeds the cap is dropped, not put off: with 990 alive, a cap of 1000 and a count of
    // 50, ten are added.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i)
    {
        const float angle = glm::radians(Random::Range(-shapeAngle, shapeAngle));
        // Zero degrees is the object's up axis and positive angles lean left: 30 degrees gives
        // about (-0.5, 0.87). The cone is thus a flat fan in the local xy plane.
        const glm::vec3 local{-std::sin(angle), std::cos(angle), 0.0f};
        // Position and direction are fixed at birth, so moving the object later does not drag its
        // particles along.
        _particles.push_back({t.Position(), t.TransformDirection(local) * startSpeed, 0.0f});
    }
}

// Fires bursts after `from` and up to and including `to`. Windows that meet end to end therefore
// neither repeat nor miss a burst.
void ParticleSystem::EmitBursts(float from, float to)
{
    for (const ParticleBurst& burst : bursts)
        if (burst.time > from && burst.time <= to)
            Emit(burst.count);
}

void ParticleSystem::Update()
{
    // A negative speed counts as zero and freezes the system.
    const float dt = Time::deltaTime() * std::max(0.0f, simulationSpeed);
    for (Particle& p : _particles)
    {
        p.age += dt;
        // Gravity pulls along world y and changes the velocity before the step uses it.
        p.velocity.y -= GRAVITY * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under the cap. New ones are
    // added afterwards and first age in the next update.
    std::erase_if(_particles, [&](const Particle& p) { return p.age >= startLifetime; });
    if (!IsEmitting())
    {
        // Emission is over and the last particle is gone. Clearing `_playing` makes this happen
        // once for each run.
        if (_playing && _particles.empty())
        {
            _playing = false;
            if (destroyWhenDone)
                Destroy(GetGameObject());
        }
        return;
    }
    const float before = _cycleTime;
    _cycleTime += dt;
    // Stops at `duration`, so a burst set later than that does not fire.
    EmitBursts(before, std::min(_cycleTime, duration));
    if (emissionEnabled)
    {
        // Carries fractions between frames. At 10 a second and steps of 0.016 s the debt grows by
        // 0.16, so the seventh step reaches 1.12, emits one particle and keeps 0.12.
        _emitDebt += rateOverTime * dt;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (_cycleTime >= duration)
    {
        if (looping)
        {
            // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02, and bursts
            // from 0 to 0.02 fire at once. The small minimum keeps fmod from a zero divisor.
            _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
            EmitBursts(-1.0f, _cycleTime);
        }
        else
            _emitting = false;
    }
}

Bounds ParticleSystem::GetBounds() const
{
    if (_particles.empty())
        return {GetTransform().Position(), glm::vec3(0.0f)};
    std::vector<glm::vec3> points;
    points.reserve(_particles.size());
    for (const Particle& p : _particles)
        points.push_back(p.position);
    Bounds b = Bounds::Enclosing(points);
    // The points are centres, so half a side is added in x and y.
    b.extents += glm::vec3(startSize * 0.5f, startSize * 0.5f, 0.0f);
    return b;
}

void ParticleSystem::Render(DrawList& list) const
{
    std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
    glm::vec2 uvMin(0.0f);
    glm::vec2 uvMax(1.0f);
    // Turns the sprite's pixel rectangle into texture fractions: x from 32 to 96 in a texture 128
    // wide becomes 0.25 to 0.75. An empty texture would divide by zero, so it keeps the full
    // range.
    if (texture && texture->Width() > 0 && texture->Height() > 0)
    {
        const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        uvMin = sprite->rect.Min() / size;
        uvMax = sprite->rect.Max() / size;
    }
    const float half = startSize * 0.5f;
    for (const Particle& p : _particles)
    {
        // The share of life spent, which blends the colours: age 0.5 of 2 seconds gives 0.25. A
        // zero lifetime stays at the start colour.
        const float life = startLifetime > 0.0f ? std::clamp(p.age / startLifetime, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 corners[4] = {p.position + glm::vec3(-half, -half, 0), p.position + glm::vec3(half, -half, 0),
                                      p.position + glm::vec3(half, half, 0), p.position + glm::vec3(-half, half, 0)};
        list.AddQuad(texture, corners, uvMin, uvMax, Lerp(startColor, endColor, life));
    }
}

} // namespace engine
