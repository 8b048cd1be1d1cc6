/*
 * Builds the small scene the pointer tests share and keeps the journal their recorder components
 * write to. SetUp creates the application and input system first, then the camera with its 2D ray
 * caster and the event system, and TearDown undoes this and resets the static engine state.
 */
#include "PointerFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>
#include <vector>

ENGINE_DEFINE_TYPE(PointerRecorder)
void PointerRecorder::Describe(engine::TypeBuilder<PointerRecorder>&) {}
ENGINE_DEFINE_TYPE(FirstRecorder)
void FirstRecorder::Describe(engine::TypeBuilder<FirstRecorder>& type)
{
    // A negative order puts this component ahead of those that set none.
    type.DispatchOrder(-1);
}
ENGINE_DEFINE_TYPE(TapRecorder)
void TapRecorder::Describe(engine::TypeBuilder<TapRecorder>&) {}
ENGINE_DEFINE_TYPE(DragRecorder)
void DragRecorder::Describe(engine::TypeBuilder<DragRecorder>&) {}

std::vector<std::string>& PointerJournal::Lines()
{
    // One list serves all recorders, so it outlives each test and has to be cleared between them.
    static std::vector<std::string> lines;
    return lines;
}

void PointerJournal::Note(const std::string& who, const char* callback, const engine::PointerEventData* e)
{
    std::string line = who + "." + callback;
    // The delta is rounded to whole pixels, so 12.6 is written as ":13" and tests can compare
    // exact text.
    if (e)
        line += ":" + std::to_string(static_cast<int>(std::lround(e->delta.x)));
    Lines().push_back(line);
}

void PointerFixture::SetUp()
{
    PointerJournal::Lines().clear();
    engine::Screen::Reset();
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::SortingLayers::SetNames({"Back", "Default", "Front"});
    app = std::make_unique<engine::Application>();
    input = std::make_unique<engine::InputSystem>(false);
    app->AddSystem(*input);
    app->CreateScene("Pointer");
    app->Frame();

    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag(engine::Camera::MAIN_TAG);
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cam.AddComponent<engine::Camera>();
    // Half the view's height in units: 300 / 200 = 1.5, so 3 units fill 300 pixels, or 100 pixels
    // a unit.
    camera->orthographicSize = HEIGHT / 200.0f;
    cam.AddComponent<engine::Physics2DRaycaster>();

    events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    events->pixelDragThreshold = 10;
}

void PointerFixture::TearDown()
{
    app->RemoveSystem(*input);
    app.reset();
    input.reset();
    engine::Input::Reset();
    engine::SortingLayers::Unload();
    engine::Screen::Reset();
}

engine::GameObject& PointerFixture::Box(const std::string& name, glm::vec2 world, engine::Transform* parent,
                                        glm::vec2 size)
{
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.GetTransform().SetPosition({world.x, world.y, 0.0f});
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return go;
}
