/*
 * Gives the drawing card tests a common base that installs a fake device, turns picture pixels
 * into touches and reads the dialog and the card's state. A derived run loads its own scene after
 * this constructor, so the fake gallery is in place before the card starts. The static helpers
 * look up the live menu, dialog and content manager on each call and keep no pointers of their
 * own.
 */
#pragma once

#include "core/dialogs/DialogWindow.h"
#include "engine/object/Objects.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentManager.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

// A drawing card's scene with a fake gallery. The canvas covers 584 x 448 screen pixels, one a picture pixel,
// centred on (0.6, 0.7).
struct OekakiRun : CardSceneRun
{
    // One world unit is 50 picture pixels, so the canvas is 11.68 by 8.96 units and these subtract
    // half of each from the centre. Pixel (0, 0) lies at about (-5.24, -3.78), and y grows
    // upwards.
    static constexpr float CANVAS_LEFT = 0.6f - 5.84f;
    static constexpr float CANVAS_BOTTOM = 0.7f - 4.48f;

    // Not owned: DeviceServices takes the fake over in the constructor. Tests use the pointer to
    // change galleryRoot while the card runs.
    engine::FakeDevice* device = nullptr;

    OekakiRun()
    {
        auto fake = std::make_unique<engine::FakeDevice>();
        fake->galleryRoot = (std::filesystem::path(data.Path()) / "gallery").string();
        // Taken before the move below, which leaves fake empty.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
    }

    // The world point over picture pixel (x, y).
    static glm::vec3 OnCanvas(float x, float y) { return {CANVAS_LEFT + x / 50.0f, CANVAS_BOTTOM + y / 50.0f, 0.0f}; }
    // Built from the first gallery root, so it does not follow a test that points
    // device->galleryRoot elsewhere.
    std::filesystem::path Gallery() const { return std::filesystem::path(data.Path()) / "gallery" / "Zimbrel"; }

    // A finger drawn across the canvas from one picture pixel to another.
    void Stroke(glm::vec2 from, glm::vec2 to, int finger = 1)
    {
        Touch(finger, engine::TouchAction::Down, OnCanvas(from.x, from.y));
        // Four moves split the line evenly: from x 100 to 300 they land on 150, 200, 250 and 300.
        for (int step = 1; step <= 4; ++step)
        {
            const glm::vec2 at = from + (to - from) * (static_cast<float>(step) / 4.0f);
            Touch(finger, engine::TouchAction::Move, OnCanvas(at.x, at.y));
        }
        Touch(finger, engine::TouchAction::Up, OnCanvas(to.x, to.y));
        app.Frame();
    }
    static ToolMenu* Menu() { return engine::FindObjectOfType<ToolMenu>(); }
    static bool Asking() { return DialogWindow::Instance() && DialogWindow::Instance()->Showing(); }
    static std::string Question()
    {
        return Asking() && DialogWindow::Instance()->messageText ? DialogWindow::Instance()->messageText->text : "";
    }
    void Answer(bool yes)
    {
        // Needs an existing dialog, so call it after Asking() or a save request.
        DialogWindow::Instance()->OnButtonClick(yes);
        app.Frame();
    }
    static bool LeavingTheCard()
    {
        // Looks at the reserved state, so it is true as soon as leaving is requested, before the
        // card is really out.
        return ContentManager::Instance() && ContentManager::Instance()->reservedState == ContentEntireState::Out;
    }
};
