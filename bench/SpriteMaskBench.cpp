// 2,000 sprites on the software backend, 200 of them masked by 4 masks that move every frame, against the same
// frame with no masks. The masked frame's cost is printed as a ratio of the plain one's.
#include "SoftwareFrame.h"

#include "bench/BenchRatios.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{

constexpr int SPRITES = 2000;
constexpr int MASKED = 200;
constexpr int MASKS = 4;
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SIDE = 32;
constexpr int MASK_SIDE = 200;

// A square sprite of one colour, or a disc when `disc` is set.
std::shared_ptr<engine::Sprite> MakeSprite(int side, bool disc)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(side, side, engine::Color{0.9f, 0.5f, 0.2f, 1.0f});
    sprite->texture->filterMode = engine::FilterMode::Point;
    // Clears each pixel whose centre is at least the radius from the middle. With a side of 200,
    // pixel (0, 0) has its centre about 140.7 from the middle, beyond 100, so it becomes
    // transparent.
    if (disc)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(side / 2.0f)) >= side / 2.0f)
                    sprite->texture->SetPixel(x, y, engine::Color::Clear());
    sprite->rect = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    return sprite;
}

// From pixels with the origin at the lower left to world units at 100 pixels a unit, the scale of
// SoftwareFrame's camera: (1024, 768) becomes (5.12, 3.84).
glm::vec3 World(float x, float y)
{
    return {(x - WIDTH / 2.0f) / 100.0f, (y - HEIGHT / 2.0f) / 100.0f, 0.0f};
}

// Both benchmarks run through here with the same seed, so the sprites have the same places and
// orders and only the masking differs.
double Run(benchmark::State& state, bool masked)
{
    SoftwareFrame scene(WIDTH, HEIGHT);
    const auto sprite = MakeSprite(SIDE, false);
    std::mt19937 random(7);
    // Keeps the positions at least 32 pixels from the screen's edges, so no sprite is culled or
    // cut in either run.
    std::uniform_real_distribution<float> x(SIDE, WIDTH - SIDE);
    std::uniform_real_distribution<float> y(SIDE, HEIGHT - SIDE);
    for (int i = 0; i < SPRITES; ++i)
    {
        engine::GameObject& o = engine::GameObject::Create("Sprite");
        o.GetTransform().SetPosition(World(x(random), y(random)));
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = i;
        // 2000 / 200 = 10, so sprites 0, 10, 20 and so on up to 1990 are masked, spread evenly
        // through the drawing order.
        if (masked && i % (SPRITES / MASKED) == 0)
            r.maskInteraction = i % 2 ? engine::SpriteMaskInteraction::VisibleOutsideMask
                                      : engine::SpriteMaskInteraction::VisibleInsideMask;
    }
    // Stays empty in the plain run, where the step below then has nothing to move.
    std::vector<engine::Transform*> masks;
    const auto disc = MakeSprite(MASK_SIDE, true);
    for (int i = 0; masked && i < MASKS; ++i)
    {
        engine::GameObject& o = engine::GameObject::Create("Mask");
        // All masks share one disc, so only their transforms differ.
        o.AddComponent<engine::SpriteMask>().sprite = disc;
        masks.push_back(&o.GetTransform());
    }
    return scene.SecondsPerFrame(state,
                                 [&](int frame)
                                 {
                                     for (std::size_t i = 0; i < masks.size(); ++i)
                                     {
                                         // Three degrees a frame make a full turn in 120 frames,
                                         // and the masks are a quarter turn apart. At frame 0 mask
                                         // 0 is at pixel (812, 384) and mask 1 at (512, 584).
                                         const float angle =
                                             glm::radians(static_cast<float>(frame * 3 + static_cast<int>(i) * 90));
                                         masks[i]->SetPosition(World(WIDTH / 2.0f + 300.0f * std::cos(angle),
                                                                     HEIGHT / 2.0f + 200.0f * std::sin(angle)));
                                         // The size swings between 0.5 and 1.5, twice a turn: 1.5
                                         // at 45 degrees, 0.5 at 135. Position and size thus
                                         // change between frames, so a mask can't simply be reused
                                         // from the frame before.
                                         masks[i]->SetLocalScale(glm::vec3(1.0f + 0.5f * std::sin(angle * 2.0f)));
                                     }
                                 });
}

void PlainFrame(benchmark::State& state)
{
    Run(state, false);
}

void MaskedFrame(benchmark::State& state)
{
    Run(state, true);
}

BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(MaskedFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The masked run comes first, so the ratio is its cost over the plain one's.
    return bench::RunWithRatios(argc, argv,
                                {{"2000 sprites with 200 masked vs none masked", "MaskedFrame", "PlainFrame"}});
}
