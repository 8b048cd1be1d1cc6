// A textured sphere of 32 x 16 segments, turning, drawn each frame on the software backend (culling and ordering
// its faces), against a textured quad of the same screen size. The sphere's cost is printed as a ratio of the
// quad's.
#include "SoftwareFrame.h"

#include "bench/BenchRatios.h"
#include "engine/assets/MeshPrimitive.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <memory>

namespace
{

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr float DIAMETER = 5.0f; // units: 500 pixels across

double Run(benchmark::State& state, const engine::MeshGeometry& geometry)
{
    SoftwareFrame scene(WIDTH, HEIGHT);
    engine::GameObject& o = engine::GameObject::Create("Mesh");
    o.GetTransform().SetLocalScale(glm::vec3(DIAMETER));
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = geometry.vertices;
    mesh->uv = geometry.uv;
    mesh->normals = geometry.normals;
    mesh->triangles = geometry.triangles;
    o.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto texture = std::make_shared<engine::Texture>(256, 128, engine::Color{0.2f, 0.4f, 0.9f, 1.0f});
    for (int x = 0; x < 256; x += 8)
        for (int y = 0; y < 128; ++y)
            texture->SetPixel(x, y, {0.1f, 0.8f, 0.2f, 1.0f});
    o.AddComponent<engine::MeshRenderer>().GetMaterial().SetMainTexture(texture);
    return scene.SecondsPerFrame(
        state, [&](int frame)
        { o.GetTransform().SetRotation(glm::angleAxis(glm::radians(static_cast<float>(frame)), glm::vec3(0, 1, 0))); });
}

void QuadFrame(benchmark::State& state)
{
    Run(state, engine::MeshPrimitive::Quad());
}

void SphereFrame(benchmark::State& state)
{
    Run(state, engine::MeshPrimitive::Sphere(32, 16));
}

BENCHMARK(QuadFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(SphereFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithRatios(argc, argv, {{"sphere vs quad of the same size", "SphereFrame", "QuadFrame"}});
}
