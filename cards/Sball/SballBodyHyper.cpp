/*
 * Runs one body of the hyper box. Collisions go to SballMainHyper, which answers the hard ones
 * through RecieveFeedBack, and the count kept there leads to a new look, a new trail colour and,
 * for the mascot, speech. FixedUpdate caps the speed independently of this. Init gathers the
 * components once, from Start or from an earlier collision.
 */
#include "cards/Sball/SballBodyHyper.h"

#include "cards/Sball/SballCommon.h"
#include "cards/Sball/SballMainHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxDragableLimited.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(SballBodyHyper)

void SballBodyHyper::Describe(engine::TypeBuilder<SballBodyHyper>& type)
{
    type.Field("isMofli", &SballBodyHyper::isMofli)
        .Field("Mofli", &SballBodyHyper::Mofli)
        .Field("_colors", &SballBodyHyper::_colors)
        .Field("curMofliIndex", &SballBodyHyper::curMofliIndex)
        .Field("objectIndex", &SballBodyHyper::objectIndex)
        .Field("clipsJP", &SballBodyHyper::clipsJP)
        .Field("clipsEN", &SballBodyHyper::clipsEN)
        .Field("clipsCN", &SballBodyHyper::clipsCN)
        .Operation("RecieveFeedBack", &SballBodyHyper::RecieveFeedBack)
        .Operation("PlaySound", &SballBodyHyper::PlaySound);
}

void SballBodyHyper::Start()
{
    Init();
}

void SballBodyHyper::Init()
{
    // A collision may have set the body up before Start; a second pass would put the trail back to
    // the first colour.
    if (_initialised)
        return;
    _initialised = true;
    main = engine::FindObjectOfType<SballMainHyper>();
    _rigidbody = GetComponent<engine::Rigidbody2D>();
    _aos = GetComponent<ActiveObjectSelector>();
    _trail = GetComponent<engine::TrailRenderer>();
    // Has to follow the _aos look-up, which LooksUsable reads. The answer is kept, so colours
    // given later through SetColors do not alter it.
    _looksUsable = LooksUsable();
    if (!_looksUsable)
        engine::Log::Error("SballBodyHyper: " + GetGameObject().Path() +
                           " needs at least two colours and a look for each; it keeps its look");
    if (!_colors.empty())
        ChangeColor(_colors.front());
    // Only a BALL passes its circle. Other shapes pass null and get the full half box of 9.9 by
    // 6.4.
    if (VyxDragableLimited* drag = GetComponent<VyxDragableLimited>())
        drag->limitDistance =
            SballCommon::DragLimit(Mofli == SballMofli::BALL ? GetComponent<engine::CircleCollider2D>() : nullptr);
}

bool SballBodyHyper::LooksUsable() const
{
    const ActiveObjectSelector* looks = _aos.Get();
    // With a single colour the redraw loop in ChangeLook could never find a different index. Three
    // colours with two objects fail too, as index 2 would have no object.
    return _colors.size() >= 2 && looks && looks->objArray.size() >= _colors.size();
}

void SballBodyHyper::FixedUpdate()
{
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body)
        return;
    const glm::vec2 v = body->Velocity();
    const float speed = glm::length(v);
    if (speed <= MAX_SPEED)
        return;
    // Keeps the direction and shortens the length: (60, 80) has speed 100 and direction (0.6,
    // 0.8), so it becomes (48, 64).
    const glm::vec2 direction = speed > MIN_DIRECTION ? v / speed : glm::vec2(0.0f);
    body->SetVelocity(direction * MAX_SPEED);
}

void SballBodyHyper::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // Without this, a report arriving before Start would find main empty and be lost.
    Init();
    if (SballMainHyper* m = main.Get())
        m->OnCollided(collision);
}

void SballBodyHyper::RecieveFeedBack()
{
    ++collisionCount;
    // Hits one to nine only count; the tenth is the first to pass.
    if (collisionCount < LOOK_CHANGE_HITS)
        return;
    if (_looksUsable)
        ChangeLook();
    if (isMofli)
    {
        PlaySound();
        collisionCount = 0;
    }
}

void SballBodyHyper::ChangeLook()
{
    const int count = static_cast<int>(_colors.size());
    int next = curMofliIndex;
    // Draws again until the index differs, so each change shows. With three colours and index 1,
    // only 0 or 2 ends the loop.
    while (next == curMofliIndex)
        next = engine::Random::Range(0, count);
    curMofliIndex = next;
    if (ActiveObjectSelector* looks = _aos.Get())
        looks->SelectObjectByIndex(next);
    ChangeColor(_colors[static_cast<std::size_t>(next)]);
}

void SballBodyHyper::PlaySound()
{
    clips = SballCommon::LanguageClips(clipsJP, clipsEN, clipsCN);
    curClip = SballCommon::Speak(clips);
}

void SballBodyHyper::SetBounces(std::shared_ptr<engine::PhysicsMaterial2D> material)
{
    // The material goes to the collider that fits the shape, a circle for BALL and a polygon
    // otherwise; if that collider is absent, nothing is set.
    engine::Collider2D* collider = nullptr;
    if (Mofli == SballMofli::BALL)
        collider = GetComponent<engine::CircleCollider2D>();
    else
        collider = GetComponent<engine::PolygonCollider2D>();
    if (collider)
        collider->SetSharedMaterial(std::move(material));
}

void SballBodyHyper::ChangeColor(engine::Color color)
{
    if (engine::TrailRenderer* trail = _trail.Get())
        trail->GetMaterial().SetColor(engine::Material::COLOR, color);
}

void SballBodyHyper::SetTrailOn(bool on)
{
    if (engine::TrailRenderer* trail = _trail.Get())
        trail->SetEnabled(on);
}

void SballBodyHyper::OnTouchBegan(engine::PointerEventData&)
{
    SetTrailOn(false);
    // The main raises switchFlag after enough hard contacts, and the next touch of a body then
    // resets the bounciness.
    if (SballMainHyper* m = main.Get(); m && m->switchFlag)
        m->NextContainer();
}

void SballBodyHyper::OnTouchEnd(engine::PointerEventData&)
{
    SetTrailOn(true);
}
