#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// A headless application drawing through the software backend, with a main camera showing 100 pixels a unit
// centred on the world's origin. The scene is made by the benchmark before its loop.
struct SoftwareFrame
{
    engine::Application app;
    engine::RenderSystem render{std::make_unique<engine::SoftwareBackend>()};

    SoftwareFrame(int width, int height)
    {
        engine::Screen::SetSize(width, height);
        engine::SortingLayers::SetNames({"Default"});
        app.AddSystem(render);
        app.CreateScene("Bench");
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MAIN_TAG);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().orthographicSize = static_cast<float>(height) / 200.0f;
    }
    ~SoftwareFrame() { app.RemoveSystem(render); }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // Runs `step(frame)` then a drawing per iteration; returns the wall-clock seconds a frame took.
    template <typename Step>
    double SecondsPerFrame(benchmark::State& state, Step step)
    {
        app.Frame();
        int frame = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
        {
            step(frame++);
            render.Draw();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return frame > 0 ? elapsed.count() / frame : 0.0;
    }
};
