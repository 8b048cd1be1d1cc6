// Sprites of one texture: our whole drawing step (culling, sorting, geometry, the software backend) against a
// plain loop of SDL_RenderGeometry calls over the same quads on the same kind of surface, in its fastest form:
// rows uploaded top-down, unflipped texture coordinates and the split SDL's software renderer draws as a copy.
// The flipped loop the drawing step was first measured against stays for comparison. At 500, 2,000 and 8,000
// the cost a sprite should stay flat; at 20,000 the visibility bookkeeping must stay linear.
#include "bench/BenchRatios.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

constexpr int SPRITES = 2000;
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SIDE = 32;

// The lower left corner in pixels, with y pointing up, and the place in the drawing order.
struct Quad
{
    float x;
    float y;
    int order;
};

// The fixed seed gives every benchmark the same quads for the same count, and a smaller count is
// the beginning of a larger one. Without that the ratios would compare different overlaps. The
// ranges end at 992 and 736, so a quad of 32 pixels stays wholly on the screen.
std::vector<Quad> Quads(int count = SPRITES)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, WIDTH - SIDE);
    std::uniform_real_distribution<float> y(0.0f, HEIGHT - SIDE);
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i)
        quads.push_back({x(random), y(random), i});
    return quads;
}

// An opaque square with a half-transparent diagonal, so the pixels can't all be copied without
// blending. Both sides of the comparison take their pixels from here.
std::shared_ptr<engine::Texture> SpriteTexture()
{
    auto texture = std::make_shared<engine::Texture>(SIDE, SIDE, engine::Color{0.9f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < SIDE; ++i)
        texture->SetPixel(i, i, engine::Color{0.1f, 0.2f, 0.9f, 0.5f});
    // Matches the nearest scale mode RawSurface sets; different filters would make the costs
    // incomparable.
    texture->filterMode = engine::FilterMode::Point;
    return texture;
}

void OurDrawing(benchmark::State& state)
{
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::SortingLayers::SetNames({"Default"});
    engine::Application app;
    // Declared after `app`, so it is destroyed first. That is why it has to be taken out of `app`
    // at the end of the function.
    engine::RenderSystem render(std::make_unique<engine::SoftwareBackend>());
    app.AddSystem(render);
    app.CreateScene("Bench");
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MAIN_TAG);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    // 768 / 200 = 3.84 is half the visible height, which makes one world unit 100 pixels.
    cameraObject.AddComponent<engine::Camera>().orthographicSize = HEIGHT / 200.0f;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = SpriteTexture();
    sprite->rect = {0, 0, SIDE, SIDE};
    // With the pivot in the corner, the object's position is the quad's lower left corner, as in
    // the raw loops.
    sprite->pivot = {0, 0};
    for (const Quad& q : Quads(static_cast<int>(state.range(0))))
    {
        engine::GameObject& o = engine::GameObject::Create("Sprite");
        // Moves the origin from the screen's corner to its centre and turns pixels into units:
        // pixel x = 0 becomes -5.12 and x = 512 becomes 0.
        o.GetTransform().SetPosition({(q.x - WIDTH / 2.0f) / 100.0f, (q.y - HEIGHT / 2.0f) / 100.0f, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        // Each sprite has an order of its own, so overlaps come out as in the raw loops, which
        // draw the quads in list order.
        r.sortingOrder = q.order;
    }
    // One full frame first, so that only repeated drawing is measured below.
    app.Frame();
    for (auto _ : state)
        render.Draw();
    // Reports sprites a second, which makes the cost of one sprite comparable between counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    app.RemoveSystem(render);
}

// The SDL side of the comparison. The members are initialised in the order they are declared, and
// each needs the one before: the renderer draws into the surface and the texture belongs to the
// renderer. Keep that order.
struct RawSurface
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);

    // Row 0 of our textures is the bottom; `topDown` uploads it as the device's last row.
    explicit RawSurface(bool topDown)
    {
        const auto pixels = SpriteTexture();
        // A copy, because the flip reads the source while it writes. A row is 32 * 4 = 128 bytes;
        // row 0 is filled from source row 31, which starts at byte 3,968.
        std::vector<std::uint8_t> rows(pixels->Pixels().begin(), pixels->Pixels().end());
        if (topDown)
            for (int y = 0; y < SIDE; ++y)
                std::memcpy(&rows[static_cast<std::size_t>(y) * SIDE * 4],
                            &pixels->Pixels()[static_cast<std::size_t>(SIDE - 1 - y) * SIDE * 4], SIDE * 4);
        SDL_UpdateTexture(texture, nullptr, rows.data(), SIDE * 4);
        // Without blending, the half-transparent diagonal would be written as it is, which is less
        // work than our drawing does.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    ~RawSurface()
    {
        // The reverse of creation: the texture goes before its renderer, the renderer before the
        // surface it draws into.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copy would free the same three SDL objects twice.
    RawSurface(const RawSurface&) = delete;
    RawSurface& operator=(const RawSurface&) = delete;

    // Runs the timed loop for both raw benchmarks, so they differ only in the texture's rows and
    // in what `submit` draws. It is called once a quad, with the quad and its bottom edge in SDL's
    // coordinates.
    template <typename Submit>
    void Frames(benchmark::State& state, Submit&& submit)
    {
        const auto quads = Quads(static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            // SDL's y points down: a quad at y = 0 gets the bottom edge 768, and its top is 32
            // less, at 736.
            for (const Quad& q : quads)
                submit(q, HEIGHT - q.y);
            // SDL may queue draw calls until the present, so this has to stay inside the loop for
            // the drawing itself to be timed.
            SDL_RenderPresent(renderer);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
};

// Bottom-up rows, so the texture is flipped on the way: a triangle rasteriser's job.
void FlippedGeometryLoop(benchmark::State& state)
{
    RawSurface raw(false);
    // The two triangles share the diagonal from bottom left to top right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    raw.Frames(state,
               [&](const Quad& q, float bottom)
               {
                   // The bottom edge takes v = 0, since the first uploaded row is the image's
                   // bottom.
                   const SDL_Vertex v[4] = {{{q.x, bottom}, {255, 255, 255, 255}, {0, 0}},
                                            {{q.x + SIDE, bottom}, {255, 255, 255, 255}, {1, 0}},
                                            {{q.x + SIDE, bottom - SIDE}, {255, 255, 255, 255}, {1, 1}},
                                            {{q.x, bottom - SIDE}, {255, 255, 255, 255}, {0, 1}}};
                   SDL_RenderGeometry(raw.renderer, raw.texture, v, 4, indices, 6);
               });
}

// Top-down rows, unflipped coordinates, split along the diagonal from bottom right to top left.
void UnflippedGeometryLoop(benchmark::State& state)
{
    RawSurface raw(true);
    const int indices[6] = {0, 1, 3, 1, 2, 3};
    raw.Frames(state,
               [&](const Quad& q, float bottom)
               {
                   // The rows were reversed on upload, so the bottom edge now takes v = 1. The
                   // corners keep the order of the flipped loop; only v and the split differ.
                   const SDL_Vertex v[4] = {{{q.x, bottom}, {255, 255, 255, 255}, {0, 1}},
                                            {{q.x + SIDE, bottom}, {255, 255, 255, 255}, {1, 1}},
                                            {{q.x + SIDE, bottom - SIDE}, {255, 255, 255, 255}, {1, 0}},
                                            {{q.x, bottom - SIDE}, {255, 255, 255, 255}, {0, 0}}};
                   SDL_RenderGeometry(raw.renderer, raw.texture, v, 4, indices, 6);
               });
}

// Each argument becomes state.range(0) and a suffix of the name, as in "OurDrawing/500". The
// 20,000 run has no raw counterpart and so no ratio.
BENCHMARK(OurDrawing)->Arg(500)->Arg(SPRITES)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnflippedGeometryLoop)->Arg(500)->Arg(SPRITES)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(FlippedGeometryLoop)->Arg(SPRITES)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetStderr(false);
    // The names carry the counts as text: if SPRITES changes, the "/2000" entries must change with
    // it.
    return bench::RunWithRatios(
        argc, argv,
        {{"drawing 500 sprites vs unflipped raw loop", "OurDrawing/500", "UnflippedGeometryLoop/500"},
         {"drawing 2000 sprites vs unflipped raw loop", "OurDrawing/2000", "UnflippedGeometryLoop/2000"},
         {"drawing 8000 sprites vs unflipped raw loop", "OurDrawing/8000", "UnflippedGeometryLoop/8000"},
         {"drawing 2000 sprites vs flipped raw loop", "OurDrawing/2000", "FlippedGeometryLoop/2000"}});
}
