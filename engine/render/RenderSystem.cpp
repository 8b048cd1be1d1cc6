/*
 * Draws a frame from the live components. Draw gathers them in one walk, settles which renderers
 * the cameras see, draws the texture targets and then the screen with its overlays, and presents.
 * The visibility pass leaves one bit mask per renderer in _seenBy, which the camera drawing reuses
 * unless handlers ran in between. For each camera the seen renderers are sorted, put their
 * geometry into a draw list, and reach the backend as batches. Clearing, clipping and drawing have
 * to follow that order within a camera, because the backend keeps the clip as state.
 */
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
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <unordered_set>

namespace engine
{
namespace
{

// Destroying the game object counts as well as destroying the component, so a renderer on a doomed
// object is neither drawn nor told that it vanished.
bool Dying(const Renderer& r)
{
    return r.IsDestroying() || r.GetGameObject().IsDestroying();
}

// More cameras than bits: each camera works out what it sees again when it draws.
constexpr std::size_t MAX_REMEMBERED_CAMERAS = 64;

} // namespace

RenderSystem::Found RenderSystem::FindDrawn()
{
    // One walk over the live components instead of one a kind: the drawing's own cost must not grow with how
    // many kinds it looks for. Camera and SpriteMask are final, so an exact type check finds them.
    Found found;
    objects_detail::VisitFindable(
        [&](Component& c)
        {
            if (auto* r = dynamic_cast<Renderer*>(&c))
            {
                if (r->Enabled() && !Dying(*r))
                    found.renderers.push_back(r);
            }
            else if (typeid(c) == typeid(Camera))
            {
                if (auto& camera = static_cast<Camera&>(c); camera.Enabled())
                    found.cameras.push_back(&camera);
            }
            else if (typeid(c) == typeid(SpriteMask))
                found.masks.push_back(&static_cast<SpriteMask&>(c));
            // This test stands outside the chain above, so a component that is both a renderer and
            // an overlay lands in both lists.
            if (auto* o = dynamic_cast<ScreenOverlay*>(&c))
                found.overlays.push_back(o);
            return false;
        });
    return found;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend))
{
    order = 0;
}

RenderSystem::~RenderSystem() = default;

// Gives every renderer a key and sorts by it. A renderer inside a sorting group takes the group's
// layer, order and distance in the first places and its own in the later ones, so the group is
// placed among the others as one thing and ordered inside afterwards. The render queue still comes
// from the member itself, so members in different queues can end up apart.
std::vector<Renderer*> RenderSystem::SortedFor(const Camera& camera, const std::vector<Renderer*>& renderers)
{
    struct Item
    {
        // In order: render queue, outer layer, outer order, outer distance, group number, inner
        // layer, inner order, inner distance, position in the input. Without a group the four
        // places from the group number on stay zero.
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
        // With camera-space z of 10 and 4 the keys are -10 and -4, so the renderer at 10 is drawn
        // first and the nearer one covers it.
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
        // Numbers start at 1 because 0 means no group. Two groups with equal layer, order and
        // distance differ here, which keeps their members from interleaving.
        const int groupKey = static_cast<int>(it - groups.begin()) + 1;
        const float groupDistance = -camera.WorldToCameraSpace(group->GetTransform().Position()).z;
        items.push_back({{r->RenderQueue(), SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder,
                          groupDistance, groupKey, r->SortingLayerIndex(), r->sortingOrder, distance, i},
                         r});
    }
    // std::sort is not stable; the input position at the end of the key makes keys unique, so ties
    // keep the input order and do not flicker between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (const Item& item : items)
        out.push_back(item.renderer);
    return out;
}

// Recomputes the visibility flags of the renderers, compares them with the set seen by the
// previous drawing and raises the notifications for the differences. Returns false when nothing
// changed, and then _seenBy stays usable for this frame.
bool RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras, const Camera* main,
                                    const std::vector<Renderer*>& renderers)
{
    std::vector<Ref<Renderer>> visibleNow;
    std::unordered_set<const Renderer*> seenNow;
    std::vector<Renderer*> appeared;
    const bool remember = cameras.size() <= MAX_REMEMBERED_CAMERAS;
    // With too many cameras the list is left empty; its size then differs from the renderer count,
    // which tells DrawCamera to test the renderers itself.
    _seenBy.assign(remember ? renderers.size() : 0, 0);
    for (std::size_t i = 0; i < renderers.size(); ++i)
    {
        Renderer* r = renderers[i];
        // The old flag must be read before it is reset, since it decides whether the renderer has
        // newly appeared.
        const bool was = r->_visible;
        r->_visible = false;
        r->_seenByMain = false;
        const Bounds bounds = r->GetBounds();
        for (std::size_t k = 0; k < cameras.size(); ++k)
            if (const Camera* camera = cameras[k];
                camera->DrawsLayer(r->GetGameObject().Layer()) && camera->Sees(bounds))
            {
                r->_visible = true;
                r->_seenByMain = r->_seenByMain || camera == main;
                if (remember)
                    _seenBy[i] |= std::uint64_t{1} << k;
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
    // A renderer disabled since the last drawing is absent from `renderers`, so the loop above did
    // not reset its flags; that happens here. One being destroyed has its flags cleared too but
    // gets no notification.
    for (const Ref<Renderer>& ref : _visibleLast)
        if (Renderer* r = ref.Get(); r && !seenNow.contains(r))
        {
            r->_visible = false;
            r->_seenByMain = false;
            if (!Dying(*r))
                vanished.push_back(ref);
        }
    _visibleLast = std::move(visibleNow);
    if (appeared.empty() && vanished.empty())
        return false;
    // Handlers may change the scene, so they run once the sets are settled, and the cameras look again.
    _seenBy.clear();
    for (Renderer* r : appeared)
    {
        r->becameVisible.Invoke();
        SendMessage(r->GetGameObject(), "OnBecameVisible");
    }
    // The reference is resolved again here, as a handler that ran earlier in this pass may have
    // destroyed the renderer.
    for (const Ref<Renderer>& ref : vanished)
        if (Renderer* r = ref.Get())
        {
            r->becameInvisible.Invoke();
            SendMessage(r->GetGameObject(), "OnBecameInvisible");
        }
    return true;
}

// `cameraIndex` is the camera's place in the depth-sorted list given to UpdateVisibility, because
// that place is also its bit in _seenBy.
void RenderSystem::DrawCamera(const Camera& camera, std::size_t cameraIndex, const std::vector<Renderer*>& renderers)
{
    const Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f)
        return;
    // With other clear flags the pixels drawn by earlier cameras stay, which lets one camera draw
    // on top of another.
    if (camera.clearFlags == CameraClearFlags::SolidColor)
        _backend->Clear(pixels, camera.backgroundColor);
    std::vector<Renderer*> seen;
    // The index check keeps the shift below 64, the width of the mask; a larger shift would be
    // undefined.
    if (_seenBy.size() == renderers.size() && cameraIndex < MAX_REMEMBERED_CAMERAS)
    {
        const std::uint64_t bit = std::uint64_t{1} << cameraIndex;
        for (std::size_t i = 0; i < renderers.size(); ++i)
            if (_seenBy[i] & bit)
                seen.push_back(renderers[i]);
    }
    else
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
    // The clip is set after the clear, since a backend may drop the clip in order to clear, as the
    // SDL one does.
    _backend->SetClip(pixels);
    for (const DrawBatch& batch : list.Batches())
        _backend->DrawTriangles(batch.texture, batch.vertices, batch.indices);
}

void RenderSystem::DrawTarget(Texture* target, const std::vector<Camera*>& cameras,
                              const std::vector<Renderer*>& renderers)
{
    _backend->BeginTarget(target);
    // The loop runs over the full camera list and skips those with another target, so that k keeps
    // matching the bits in _seenBy.
    for (std::size_t k = 0; k < cameras.size(); ++k)
    {
        const Camera& camera = *cameras[k];
        const Texture* cameraTarget = camera.targetTexture ? camera.targetTexture->ColorTexture().get() : nullptr;
        if (cameraTarget == target)
            DrawCamera(camera, k, renderers);
    }
}

void RenderSystem::CollectMasks(const std::vector<SpriteMask*>& found)
{
    _masks.clear();
    for (const SpriteMask* mask : found)
        if (mask->Enabled() && !mask->IsDestroying())
            if (auto shape = mask->Shape())
                _masks.emplace_back(mask->GetGameObject().Layer(), *shape);
}

void RenderSystem::DrawOverlays(glm::ivec2 screen, const std::vector<ScreenOverlay*>& found)
{
    std::vector<ScreenOverlay*> overlays;
    for (ScreenOverlay* o : found)
        if (o->DrawsOverlay())
            overlays.push_back(o);
    // Systems draw over the screen too: a full-screen movie covers everything.
    if (const Application* app = Application::CurrentOrNull())
        for (ScreenOverlay* o : app->FindSystems<ScreenOverlay>())
            if (o->DrawsOverlay())
                overlays.push_back(o);
    // The stable sort keeps overlays of equal order as they were gathered: components first, then
    // systems, so a system wins a tie by drawing later.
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
    Found found = FindDrawn();
    std::vector<Camera*> cameras = found.cameras;
    Camera::SortByDepth(cameras);
    const std::vector<Renderer*>& renderers = found.renderers;
    if (UpdateVisibility(cameras, Camera::MainAmong(found.cameras), renderers))
    {
        // A visibility handler may have added or removed masks and overlays.
        found.masks = FindObjectsOfType<SpriteMask>();
        found.overlays = FindObjects<ScreenOverlay>();
    }
    CollectMasks(found.masks);
    _drawnRenderers = 0;

    // Distinct textures only: cameras that share a target draw between one BeginTarget and one
    // EndTarget, and the pixels are read back once, after the last of them.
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
    // Cameras may cover part of the screen or not clear at all, so the whole of it starts out
    // black.
    _backend->Clear({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, Color::Black());
    DrawTarget(nullptr, cameras, renderers);
    DrawOverlays(screen, found.overlays);
    // The capture is taken after the overlays, so it contains them, and before Present, as
    // ReadScreen requires. A failed read keeps the previous capture and still uses up the request.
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
