#pragma once

#include "RenderFixture.h"

#include "engine/assets/MeshPrimitive.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

// A globe for the mesh tests of both backends: a sphere primitive of radius 1 (100 pixels) at the screen's
// centre, its texture red for u below 0.5 and blue above.
struct GlobeScene
{
    static constexpr int RADIUS = 100;

    static engine::MeshRenderer& AddGlobe()
    {
        engine::GameObject& o = engine::GameObject::Create("Globe");
        o.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        auto mesh = std::make_shared<engine::Mesh>();
        const engine::MeshGeometry sphere = engine::MeshPrimitive::Sphere(32, 16);
        mesh->vertices = sphere.vertices;
        mesh->uv = sphere.uv;
        mesh->triangles = sphere.triangles;
        o.AddComponent<engine::MeshFilter>().mesh = mesh;
        auto& renderer = o.AddComponent<engine::MeshRenderer>();
        auto texture = std::make_shared<engine::Texture>(64, 32, engine::Color{0, 0, 1, 1});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                texture->SetPixel(x, y, {1, 0, 0, 1});
        texture->filterMode = engine::FilterMode::Point;
        texture->Apply();
        renderer.GetMaterial().SetMainTexture(texture);
        return renderer;
    }

    // Turned about its poles so that longitude u faces the camera.
    static void Face(engine::MeshRenderer& globe, float u)
    {
        // At rest u = 0.5 faces the camera; u grows to the camera's right.
        globe.GetTransform().SetRotation(glm::angleAxis(glm::radians((u - 0.5f) * 360.0f), glm::vec3(0, 1, 0)));
    }

    // Counts of red and blue pixels well inside the disc, and of any other colour there.
    static glm::ivec3 DiscColours(const engine::Texture& picture)
    {
        glm::ivec3 counts(0);
        for (int y = 150 - RADIUS; y <= 150 + RADIUS; ++y)
            for (int x = 200 - RADIUS; x <= 200 + RADIUS; ++x)
            {
                if (glm::length(glm::vec2(x + 0.5f - 200, y + 0.5f - 150)) > RADIUS - 6)
                    continue;
                const engine::Color c = picture.GetPixel(x, y);
                const bool red = c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
                const bool blue = c.b > 0.9f && c.g < 0.1f && c.r < 0.1f;
                ++counts[red ? 0 : blue ? 1 : 2];
            }
        return counts;
    }
};
