/*
 * Provides a scene for testing pointer input without a window, together with components that
 * record the callbacks they receive. A test injects touches and runs a frame; the event system
 * finds the object hit and calls its handlers, and these write one line each to a journal shared
 * by all recorders. The recorders differ in which interfaces they implement, which decides whether
 * a callback stops at an object or goes on to its parent. The text and order of the journal's
 * lines are what the tests compare.
 */
#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Writes "<object>.<callback>" for each pointer callback it gets; a drag adds ":<delta x>".
class PointerJournal
{
public:
    // Returns the list itself, so tests can clear it as well as read it.
    static std::vector<std::string>& Lines();
    // Without an event the line is just the name and the callback; drag handlers pass theirs to
    // have the horizontal delta added.
    static void Note(const std::string& who, const char* callback, const engine::PointerEventData* e = nullptr);
};

// Handles the whole set of callbacks, so an object with this component keeps presses, drags and
// drops from reaching a handler further up.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDropHandler
{
    ENGINE_TYPE(PointerRecorder, engine::Behaviour)
public:
    // Points at the event data passed to OnPointerDown, is not owned, and is replaced by each new
    // press. It is null until the first one.
    engine::PointerEventData* kept = nullptr; // the record of the last press
    std::string label;                        // written instead of the object's name when set

    std::string Who() const { return label.empty() ? Name() : label; }

    void OnPointerEnter(engine::PointerEventData&) override { PointerJournal::Note(Who(), "Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { PointerJournal::Note(Who(), "Exit"); }
    void OnPointerDown(engine::PointerEventData& e) override
    {
        kept = &e;
        PointerJournal::Note(Who(), "Down");
    }
    void OnPointerUp(engine::PointerEventData&) override { PointerJournal::Note(Who(), "Up"); }
    void OnPointerClick(engine::PointerEventData&) override { PointerJournal::Note(Who(), "Click"); }
    void OnBeginDrag(engine::PointerEventData&) override { PointerJournal::Note(Who(), "BeginDrag"); }
    void OnDrag(engine::PointerEventData& e) override { PointerJournal::Note(Who(), "Drag", &e); }
    void OnEndDrag(engine::PointerEventData&) override { PointerJournal::Note(Who(), "EndDrag"); }
    void OnDrop(engine::PointerEventData&) override { PointerJournal::Note(Who(), "Drop"); }
};

// Declared to be dispatched before the other components of its object.
class FirstRecorder final : public PointerRecorder
{
    ENGINE_TYPE(FirstRecorder, PointerRecorder)
public:
    // The fixed label tells this recorder's lines apart from those of another recorder on the same
    // object, which would use the object's name.
    FirstRecorder() { label = "first"; }
};

// An icon: press and click only.
class TapRecorder final : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler
{
    ENGINE_TYPE(TapRecorder, engine::Behaviour)
public:
    // Enter, Exit and the drag callbacks are not handled, so the first line a tap leaves here is
    // "Down", and a drag can go to a parent that handles it.
    void OnPointerDown(engine::PointerEventData&) override { PointerJournal::Note(Name(), "Down"); }
    void OnPointerUp(engine::PointerEventData&) override { PointerJournal::Note(Name(), "Up"); }
    void OnPointerClick(engine::PointerEventData&) override { PointerJournal::Note(Name(), "Click"); }
};

// A view: drags only.
class DragRecorder final : public engine::Behaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler
{
    ENGINE_TYPE(DragRecorder, engine::Behaviour)
public:
    // Presses and clicks are not handled here, so they pass on to an ancestor that does.
    void OnBeginDrag(engine::PointerEventData&) override { PointerJournal::Note(Name(), "BeginDrag"); }
    void OnDrag(engine::PointerEventData& e) override { PointerJournal::Note(Name(), "Drag", &e); }
    void OnEndDrag(engine::PointerEventData&) override { PointerJournal::Note(Name(), "EndDrag"); }
};

// A headless 400 x 300 screen and an orthographic main camera at z = -10 with a 2D ray caster, 100 pixels a
// unit: world (0, 0) is pixel (200, 150). An event system with a 10-pixel drag threshold.
class PointerFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    void SetUp() override;
    void TearDown() override;

    // The default side of 0.8 units is 80 pixels, so a box at world (0, 0) covers x from 160 to
    // 240 and y from 110 to 190. The position is in world space even when a parent is given.
    engine::GameObject& Box(const std::string& name, glm::vec2 world, engine::Transform* parent = nullptr,
                            glm::vec2 size = {0.8f, 0.8f});
    // Maps a world point to the pixel to touch: (1, 0.5) gives (300, 200). This holds only for the
    // orthographic camera as SetUp leaves it.
    static glm::vec2 Pixel(glm::vec2 world) { return world * 100.0f + glm::vec2(200.0f, 150.0f); }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
    // Both point at components of scene objects, which the fixture does not own. They are set by
    // SetUp and must not be used once TearDown has destroyed the application.
    engine::Camera* camera = nullptr;
    engine::EventSystem* events = nullptr;
};
