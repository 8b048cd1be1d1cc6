/*
 * Gives 3D physics tests a running application whose frame time equals one physics step, with
 * helpers to step it, place named objects and build a simple mesh. The shared physics settings are
 * reset for every test, so a layer rule changed in one does not reach the next.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CollisionHandler3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <string>

class Physics3DFixture : public ::testing::Test
{
protected:
    static constexpr float STEP = 0.02f;

    // Each frame lasts one physics step, so Steps(50) simulates one second.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            app.Frame(STEP);
    }

    engine::GameObject& Object(const std::string& name, glm::vec3 position)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        return go;
    }

    // A unit quad in the object's x-y plane from (0, 0) to (w, h), texture coordinates 0 to 1 across it.
    static engine::PhysicsMesh Quad(float w, float h)
    {
        // Triangle 0 is the half above the diagonal from (0, 0) to (w, h), triangle 1 the half
        // below it; tests rely on these indices.
        return {{{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}};
    }

    // The lambda runs before the Application is constructed, so the application starts with
    // default physics settings.
    engine::Application app{[]
                            {
                                engine::PhysicsSettings::ResetToDefaults();
                                engine::ApplicationSettings s;
                                s.frameTime = STEP;
                                return s;
                            }()};
};
