#include "engine/render/RenderSystem.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace engine
{
namespace
{

bool Dying(const Renderer& r)
{
    return r.IsDestroying() || r.GetGameObject().IsDestroying();
}

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend))
{
    order = 0;
}

RenderSystem::~RenderSystem() = default;

std::vector<Renderer*> RenderSystem::SortedFor(const Camera& camera, const std::vector<Renderer*>& renderers)
{
    struct Item
    {
        std::tuple<int, int, int, float, int, int, int, float, std::size_t> key;
        Renderer* renderer;
    };
    std::vector<Item> items;
    std::vector<const SortingGroup*> groups;
    for (std::size_t i = 0; i < renderers.size(); ++i)
    {
        Renderer* r = renderers[i];
        // Farther first: the negated distance sorts ascending.
        const float distance = -camera.WorldToCameraSpace(r->GetBounds().center).z;
        const SortingGroup* group = SortingGroup::Enclosing(r->GetGameObject());
        if (!group)
        {
            items.push_back(
                {{r->RenderQueue(), r->SortingLayerIndex(), r->sortingOrder, distance, 0, 0, 0, 0.0f, i}, r});
            continue;
        }
        auto it = std::find(groups.begin(), groups.end(), group);
        if (it == groups.end())
            it = groups.insert(groups.end(), group);
        const int groupKey = static_cast<int>(it - groups.begin()) + 1;
        const float groupDistance = -camera.WorldToCameraSpace(group->GetTransform().Position()).z;
        items.push_back({{r->RenderQueue(), SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder,
                          groupDistance, groupKey, r->SortingLayerIndex(), r->sortingOrder, distance, i},
                         r});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (const Item& item : items)
        out.push_back(item.renderer);
    return out;
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers)
{
    const Camera* main = Camera::Main();
    std::vector<Ref<Renderer>> visibleNow;
    std::unordered_set<const Renderer*> seenNow;
    std::vector<Renderer*> appeared;
    for (Renderer* r : renderers)
    {
        const bool was = r->_visible;
        r->_visible = false;
        r->_seenByMain = false;
        const Bounds bounds = r->GetBounds();
        for (const Camera* camera : cameras)
            if (camera->DrawsLayer(r->GetGameObject().Layer()) && camera->Sees(bounds))
            {
                r->_visible = true;
                r->_seenByMain = r->_seenByMain || camera == main;
            }
        if (r->_visible)
        {
            visibleNow.emplace_back(r);
            seenNow.insert(r);
            if (!was)
                appeared.push_back(r);
        }
    }
    std::vector<Ref<Renderer>> vanished;
    for (const Ref<Renderer>& ref : _visibleLast)
        if (Renderer* r = ref.Get(); r && !seenNow.contains(r))
        {
            r->_visible = false;
            r->_seenByMain = false;
            if (!Dying(*r))
                vanished.push_back(ref);
        }
    _visibleLast = std::move(visibleNow);
    // Handlers may change the scene, so they run once the sets are settled.
    for (Renderer* r : appeared)
    {
        r->becameVisible.Invoke();
        SendMessage(r->GetGameObject(), "OnBecameVisible");
    }
    for (const Ref<Renderer>& ref : vanished)
        if (Renderer* r = ref.Get())
        {
            r->becameInvisible.Invoke();
            SendMessage(r->GetGameObject(), "OnBecameInvisible");
        }
}

void RenderSystem::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers)
{
    const Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f)
        return;
    if (camera.clearFlags == CameraClearFlags::SolidColor)
        _backend->Clear(pixels, camera.backgroundColor);
    std::vector<Renderer*> seen;
    for (Renderer* r : renderers)
        if (camera.DrawsLayer(r->GetGameObject().Layer()) && camera.Sees(r->GetBounds()))
            seen.push_back(r);
    _cameraMasks.clear();
    for (const auto& [layer, shape] : _masks)
        if (camera.DrawsLayer(layer))
            _cameraMasks.push_back(shape);
    DrawList list(camera);
    list.SetMasks(_cameraMasks);
    for (Renderer* r : SortedFor(camera, seen))
        r->Render(list);
    _drawnRenderers += static_cast<int>(seen.size());
    _backend->SetClip(pixels);
    for (const DrawBatch& batch : list.Batches())
        _backend->DrawTriangles(batch.texture, batch.vertices, batch.indices);
}

void RenderSystem::DrawTarget(Texture* target, const std::vector<Camera*>& cameras,
                              const std::vector<Renderer*>& renderers)
{
    _backend->BeginTarget(target);
    for (const Camera* camera : cameras)
    {
        const Texture* cameraTarget = camera->targetTexture ? camera->targetTexture->ColorTexture().get() : nullptr;
        if (cameraTarget == target)
            DrawCamera(*camera, renderers);
    }
}

void RenderSystem::CollectMasks()
{
    _masks.clear();
    for (const SpriteMask* mask : FindObjectsOfType<SpriteMask>())
        if (mask->Enabled() && !mask->IsDestroying())
            if (auto shape = mask->Shape())
                _masks.emplace_back(mask->GetGameObject().Layer(), *shape);
}

void RenderSystem::DrawOverlays(glm::ivec2 screen)
{
    std::vector<ScreenOverlay*> overlays;
    for (ScreenOverlay* o : FindObjects<ScreenOverlay>())
        if (o->DrawsOverlay())
            overlays.push_back(o);
    // Systems draw over the screen too: a full-screen movie covers everything.
    if (const Application* app = Application::CurrentOrNull())
        for (ScreenOverlay* o : app->FindSystems<ScreenOverlay>())
            if (o->DrawsOverlay())
                overlays.push_back(o);
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const ScreenOverlay* a, const ScreenOverlay* b)
                     { return a->OverlayOrder() < b->OverlayOrder(); });
    _backend->SetClip({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    for (const ScreenOverlay* o : overlays)
        o->DrawOverlay(*_backend);
}

void RenderSystem::Draw()
{
    const glm::ivec2 screen = _backend->BeginFrame();
    const std::vector<Camera*> cameras = Camera::AllCameras();
    std::vector<Renderer*> renderers;
    for (Renderer* r : FindObjectsOfType<Renderer>())
        if (r->Enabled() && !Dying(*r))
            renderers.push_back(r);
    UpdateVisibility(cameras, renderers);
    CollectMasks();
    _drawnRenderers = 0;

    std::vector<Texture*> targets;
    for (const Camera* camera : cameras)
        if (camera->targetTexture)
        {
            Texture* t = camera->targetTexture->ColorTexture().get();
            if (std::find(targets.begin(), targets.end(), t) == targets.end())
                targets.push_back(t);
        }
    for (Texture* target : targets)
    {
        DrawTarget(target, cameras, renderers);
        _backend->EndTarget();
    }

    _backend->BeginTarget(nullptr);
    _backend->Clear({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, Color::Black());
    DrawTarget(nullptr, cameras, renderers);
    DrawOverlays(screen);
    if (_captureRequested)
    {
        auto capture = std::make_shared<Texture>();
        capture->SetName("screen");
        if (_backend->ReadScreen(*capture))
        {
            _capture = capture;
            RenderTexture::SetScreenCapture(capture);
        }
        _captureRequested = false;
    }
    _backend->Present();
}

} // namespace engine
