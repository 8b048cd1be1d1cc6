/*
 * Gives the 2D physics tests a running application, short builders for balls, boxes and a floor,
 * and a component that logs contact callbacks. A test builds its scene, calls Steps to advance it
 * and then reads bodies or recorder entries. The application's frame time equals STEP, so counts
 * of frames and of physics steps agree. Physics settings are shared by the whole process, which is
 * why they are reset on both sides of a test.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless application whose frames are exactly one physics step each, and helpers to build bodies.
class Physics2DFixture : public ::testing::Test
{
protected:
    // Runs after app is built, as members are initialised before the constructor's body; the
    // destructor's reset likewise runs while app still exists.
    Physics2DFixture() { engine::PhysicsSettings::ResetToDefaults(); }
    ~Physics2DFixture() override { engine::PhysicsSettings::ResetToDefaults(); }

    // Fifty steps make one second; many expected values in the tests are worked out from this.
    static constexpr float STEP = 0.02f;

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            app.Frame(STEP);
    }

    // A bare object at z = 0, with no collider or body yet.
    engine::GameObject& Object(const std::string& name, glm::vec2 position)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition({position.x, position.y, 0.0f});
        return go;
    }

    // Size is set before the body is added. The body keeps its defaults, so it falls unless the
    // test changes its gravity scale or type.
    engine::Rigidbody2D& Ball(const std::string& name, glm::vec2 position, float radius = 0.5f)
    {
        engine::GameObject& go = Object(name, position);
        go.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return go.AddComponent<engine::Rigidbody2D>();
    }

    // The position is the centre: a box of height 1 rests on the floor at y = 0.5.
    engine::Rigidbody2D& Box(const std::string& name, glm::vec2 position, glm::vec2 size = {1.0f, 1.0f})
    {
        engine::GameObject& go = Object(name, position);
        go.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return go.AddComponent<engine::Rigidbody2D>();
    }

    // A static floor without a body whose top is at y = 0.
    engine::BoxCollider2D& Floor(float width = 20.0f)
    {
        // Half of the height of 1 below zero, which brings the top to y = 0.
        engine::GameObject& go = Object("floor", {0.0f, -0.5f});
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({width, 1.0f});
        return box;
    }

    // Settings are filled in a lambda because the application takes them at construction.
    engine::Application app{[]
                            {
                                engine::ApplicationSettings s;
                                s.frameTime = STEP;
                                return s;
                            }()};
};

// Writes down every contact callback its object receives, in order.
class ContactRecorder final : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(ContactRecorder, engine::Behaviour)
public:
    // One callback. For triggers relativeVelocity and contacts keep their empty defaults; step is
    // the frame count when it arrived.
    struct Entry
    {
        std::string what;
        std::string other;
        glm::vec2 relativeVelocity{0.0f};
        std::vector<engine::ContactPoint2D> contacts;
        std::uint64_t step = 0;
    };
    std::vector<Entry> entries;
    // Acts on enter callbacks, both collision and trigger; stay and exit are just recorded.
    bool destroyOtherOnEnter = false;
    std::vector<std::string>* outliving = nullptr; // also gets "what other", for a recorder that may be destroyed

    // Matches the exact strings passed by the callbacks below, such as "triggerEnter"; a misspelt
    // name counts as 0.
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const Entry& e : entries)
            n += e.what == what ? 1 : 0;
        return n;
    }
    // Returns null when nothing matches. The pointer leads into entries, so a later callback may
    // invalidate it: read it before stepping on.
    const Entry* First(const std::string& what) const
    {
        for (const Entry& e : entries)
            if (e.what == what)
                return &e;
        return nullptr;
    }

    // Each callback passes its own fixed name, which Count and First search for.
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Record("collisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Record("collisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Record("collisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { RecordTrigger("triggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { RecordTrigger("triggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { RecordTrigger("triggerExit", other); }

private:
    void Record(const std::string& what, const engine::Collision2D& c);
    void RecordTrigger(const std::string& what, engine::Collider2D& other);
};
