/*
 * Fits a root canvas to the screen or to a camera and draws the graphics beneath it. LateUpdate on
 * the root runs UpdateLayout first, which sets the rect's size, position and scale, and then
 * rebuilds the layout within it. Quads collects the graphics of this canvas; Render adds them to
 * the draw list of its event camera, while DrawOverlay sends them to the backend as vertices. A
 * null EventCamera means screen pixels, both in placing the canvas and in ScreenPointOf.
 */
#include "engine/ui/Canvas.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// A root canvas sizes itself in world terms, so a scaled parent (a tool bar fitted to a card's camera) must not
// scale it a second time. Zero axes count as one rather than dividing by zero.
glm::vec3 ParentScale(const Transform& t)
{
    const Transform* parent = t.Parent();
    glm::vec3 scale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) < 1e-6f)
            scale[i] = 1.0f;
    return scale;
}

} // namespace

ENGINE_DEFINE_TYPE(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& type)
{
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Operation("UpdateLayout", &Canvas::UpdateLayout);
}

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

Camera* Canvas::EventCamera() const
{
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    // With no main camera either, this is null and the canvas is laid out like an overlay.
    return worldCamera ? worldCamera.Get() : Camera::Main();
}

bool Canvas::IsRootCanvas() const
{
    const GameObject* parent = GetGameObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas()
{
    // The walk goes on past the first canvas found, so the outermost one wins; with none above,
    // this one is the root.
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

std::vector<UiQuad> Canvas::Quads() const
{
    std::vector<UiQuad> quads;
    // The search can also reach graphics that belong to a nested canvas; the GetCanvas test leaves
    // those out.
    for (const Graphic* g : GetGameObject().GetComponentsInChildren<Graphic>())
        if (g->IsActiveAndEnabled() && g->GetCanvas() == this)
            g->AddQuads(quads);
    return quads;
}

Bounds Canvas::GetBounds() const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return {GetTransform().Position(), glm::vec3(0.0f)};
    const auto corners = rect->GetWorldCorners();
    return Bounds::Enclosing(corners);
}

void Canvas::Render(DrawList& list) const
{
    if (renderMode != RenderMode::ScreenSpaceCamera || &list.GetCamera() != EventCamera())
        return;
    for (const UiQuad& q : Quads())
    {
        const glm::vec3 corners[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
        list.AddQuad(q.texture, corners, q.uvMin, q.uvMax, q.color);
    }
}

bool Canvas::DrawsOverlay() const
{
    return renderMode == RenderMode::ScreenSpaceOverlay && IsActiveAndEnabled();
}

void Canvas::DrawOverlay(RenderBackend& backend) const
{
    // Two triangles share the diagonal from corner 0 to corner 2.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    for (const UiQuad& q : Quads())
    {
        const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        RenderVertex v[4];
        for (int i = 0; i < 4; ++i)
        {
            v[i].position = {q.corners[i].x, q.corners[i].y};
            v[i].uv = uv[i];
            const float channels[4] = {q.color.r, q.color.g, q.color.b, q.color.a};
            // Clamped before the cast, as 1.2 would give 306, which does not fit a byte; 0.5 gives
            // 127.5 and rounds to 128.
            for (int c = 0; c < 4; ++c)
                v[i].color[c] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        }
        backend.DrawTriangles(q.texture, v, QUAD);
    }
}

bool Canvas::IsCanvasItem(const GameObject& object)
{
    return object.GetComponentInParent<Canvas>() != nullptr;
}

void Canvas::LateUpdate()
{
    if (!IsRootCanvas())
        return;
    UpdateLayout();
    if (RectTransform* rect = GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// On false, screen keeps the value it had.
bool Canvas::ScreenPointOf(const GameObject& object, glm::vec2& screen)
{
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!canvas || !rect)
        return false;
    const auto corners = rect->GetWorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    // The root decides the camera, since UpdateLayout does not place a nested canvas.
    const Camera* camera = canvas->RootCanvas()->EventCamera();
    screen = camera ? glm::vec2(camera->WorldToScreenPoint(centre)) : glm::vec2(centre);
    return true;
}

void Canvas::UpdateLayout()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsRootCanvas())
        return;
    // An enabled scaler overwrites scaleFactor at every layout; otherwise the value already there
    // stands.
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaleFactor = scaler->ScaleFactor(*this);
    const float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen(Screen::Size());
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    // The anchors coincide, so sizeDelta is the whole size: a 1920 x 1080 screen at factor 2 gives
    // 960 x 540 units, which the scale of 2 below brings back to the full screen.
    rect->sizeDelta = screen / factor;
    rect->pivot = glm::vec2(0.5f);
    Transform& t = GetTransform();
    const Camera* camera = EventCamera();
    if (!camera)
    {
        t.SetPosition({screen * 0.5f, 0.0f});
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(factor) / ParentScale(t));
    }
    else
    {
        const Transform& ct = camera->GetTransform();
        // The height the camera sees at planeDistance: an orthographicSize of 5 gives 10, and a
        // field of view of 90 degrees at distance 100 gives 200.
        const float viewHeight = camera->orthographic
                                     ? camera->orthographicSize * 2.0f
                                     : 2.0f * planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        // One scale serves both axes, so the canvas fills the view's height. Dividing by the
        // factor can bring the height below 1, hence the floor.
        const float perUnit = viewHeight / std::max(1.0f, rect->sizeDelta.y);
        t.SetPosition(ct.Position() + ct.Forward() * planeDistance);
        t.SetRotation(ct.Rotation());
        t.SetLocalScale(glm::vec3(perUnit) / ParentScale(t));
    }
    rect->Apply();
}

} // namespace engine
