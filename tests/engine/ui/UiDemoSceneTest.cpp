/*
 * Loads the UiDemo scene into a run with input and software rendering at 1024 x 768 and checks it
 * from three sides: the loaded objects and their bindings, the pixels of a frame, and the effect
 * of taps. Each test owns one UiDemoRun, which sets the screen size, adds the systems and undoes
 * both at its end. After loading, two frames are run before anything is looked at, so that the
 * layout has settled. Objects are found by their path, so renaming or moving one in the scene
 * breaks these checks.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The screen the demo's layout is drawn for: one canvas unit a pixel.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr float PAGE_STEP = 600.0f; // a page and the gap after it

// Members are built in order and destroyed in reverse, so app outlives the loader that refers to
// it and the systems it is given.
struct UiDemoRun
{
    engine::Application app;
    engine::InputSystem input{false};
    std::unique_ptr<engine::RenderSystem> render;
    engine::SceneLoader loader{app};

    UiDemoRun()
    {
        // Set before the render system is made and a scene is loaded, so both start out with the
        // demo's size.
        engine::Screen::SetSize(WIDTH, HEIGHT);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(input);
        app.AddSystem(*render);
    }
    ~UiDemoRun()
    {
        // Both systems are destroyed before app, so they are taken off it first; Reset then keeps
        // the demo's size from reaching the next test.
        app.RemoveSystem(*render);
        app.RemoveSystem(input);
        engine::Screen::Reset();
    }

    engine::GameObject* Find(const std::string& path) const { return app.ActiveScene().Find(path); }

    // A missing object and a missing component both give null, so one check covers the two.
    template <typename T>
    T* Get(const std::string& path) const
    {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<engine::Texture> Shot()
    {
        render->RequestScreenCapture();
        app.Frame();
        return render->ScreenCapture();
    }

    // Presses and releases at the object's place on the screen, a frame apart so that they arrive
    // as two separate events. The object must exist. ASSERT_TRUE needs a function returning void
    // and, when it fails, leaves Tap alone while the calling test goes on.
    void Tap(const std::string& path)
    {
        glm::vec2 at;
        ASSERT_TRUE(engine::Canvas::ScreenPointOf(*Find(path), at)) << path;
        engine::Input::InjectTouch(1, engine::TouchAction::Down, at);
        app.Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, at);
        app.Frame();
    }
};

engine::Color Hex(const char* rgb)
{
    // Skips the # sign and reads the six digits as one number: #f4a261 gives 0xf4 = 244 for red,
    // 0xa2 = 162 for green and 0x61 = 97 for blue, each then divided by 255.
    const unsigned long v = std::strtoul(rgb + 1, nullptr, 16);
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1.0f};
}

// Compares red, green and blue within 4 of 255 steps. A failure names the pixel and the colour
// found there, so it can be understood without the image.
testing::AssertionResult Shows(const engine::Texture& shot, int x, int y, const char* rgb)
{
    const engine::Color want = Hex(rgb);
    const engine::Color have = shot.GetPixel(x, y);
    const float tolerance = 4.0f / 255.0f;
    if (std::abs(have.r - want.r) <= tolerance && std::abs(have.g - want.g) <= tolerance &&
        std::abs(have.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << have.r * 255 << ", "
                                       << have.g * 255 << ", " << have.b * 255 << "), not " << rgb;
}

// Pixels of a box darker than the light colours behind every label.
int DarkPixels(const engine::Texture& shot, int x0, int y0, int x1, int y1)
{
    // The three channels add up to at most 3, so the limit of 1.2 means an average of 0.4. The
    // hello button's #52b788 comes to 1.57 and does not count. x1 and y1 lie outside the box.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const engine::Color c = shot.GetPixel(x, y); c.r + c.g + c.b < 1.2f)
                ++count;
    return count;
}

const char* const PAGES[] = {"Star Page", "Apple Page", "Fish Page", "House Page"};

} // namespace

TEST(UiDemoScene, EveryWidgetLoadsBoundAndLaidOut)
{
    UiDemoRun run;
    // In place before the scene is loaded, so that a message captured during loading or the first
    // two frames fails the test.
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("UiDemo"));
    run.app.RunFrames(2);
    for (const engine::LogRecord& record : log.records)
        ADD_FAILURE() << record.message;

    ASSERT_NE(engine::Camera::Main(), nullptr);
    ASSERT_NE(engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(&engine::EventSystem::Current()->GetGameObject(), run.Find("EventSystem"));
    ASSERT_NE(run.Get<engine::Canvas>("Canvas"), nullptr);
    EXPECT_NE(run.Get<engine::GraphicRaycaster>("Canvas"), nullptr);
    ASSERT_NE(run.Get<engine::CanvasScaler>("Canvas"), nullptr);
    // The pixel positions in the other tests hold only at this scale.
    EXPECT_FLOAT_EQ(run.Get<engine::Canvas>("Canvas")->scaleFactor, 1.0f);
    ASSERT_NE(run.Get<engine::AudioSource>("Speaker"), nullptr);
    EXPECT_NE(run.Get<engine::AudioSource>("Speaker")->clip, nullptr);

    // Every button, the page cards included, has its handlers bound to live targets.
    std::vector<std::string> buttons = {"Canvas/Hello Button", "Canvas/Again Button"};
    for (const char* page : PAGES)
        buttons.push_back(std::string("Canvas/Page Strip/Content/") + page);
    for (const std::string& path : buttons)
    {
        const engine::Button* button = run.Get<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        // An empty list would let the loop after it pass without checking anything.
        ASSERT_FALSE(button->onClick.bound.empty()) << path;
        for (const engine::BoundHandler& handler : button->onClick.bound)
            EXPECT_TRUE(handler.target) << path << " " << handler.operation;
    }

    const engine::Slider* slider = run.Get<engine::Slider>("Canvas/Size Slider");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->fillRect);
    // The slider shows its value by moving the fill's right anchor, so a value of 0.3 ends the
    // fill at 30 percent of its parent.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, slider->Value());
    const engine::EventTrigger* trigger = run.Get<engine::EventTrigger>("Canvas/Size Slider");
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->triggers.size(), 1u);
    EXPECT_EQ(trigger->triggers[0].eventID, engine::PointerEventKind::EndDrag);

    const engine::Dropdown* dropdown = run.Get<engine::Dropdown>("Canvas/Animal Dropdown");
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->options.size(), 4u);
    ASSERT_TRUE(dropdown->captionText);
    EXPECT_EQ(dropdown->captionText->text, dropdown->options[0]);

    const engine::ScrollRect* strip = run.Get<engine::ScrollRect>("Canvas/Page Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->content);
    EXPECT_FALSE(strip->vertical);
    EXPECT_NE(run.Get<engine::HorizontalLayoutGroup>("Canvas/Page Strip/Content"), nullptr);
    // The group puts the first card in the middle of the screen and each next one a step to the right.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(run.Find(std::string("Canvas/Page Strip/Content/") + PAGES[i])->GetTransform().Position().x,
                    WIDTH / 2.0f + PAGE_STEP * static_cast<float>(i), 0.5f)
            << PAGES[i];

    // Each label, the dropdown's options and the texts the buttons set, in a font that has their glyphs.
    int labels = 0;
    for (engine::Text* text : run.Find("Canvas")->GetComponentsInChildren<engine::Text>(true))
    {
        ++labels;
        EXPECT_TRUE(engine::TextRasterizer::HasGlyphs(text->text)) << text->text;
    }
    // Guards against a search that finds no labels, which would let the loop pass unnoticed.
    EXPECT_GE(labels, 10);
    for (const std::string& option : dropdown->options)
        EXPECT_TRUE(engine::TextRasterizer::HasGlyphs(option)) << option;
}

TEST(UiDemoScene, FrameShowsEachWidget)
{
    UiDemoRun run;
    ASSERT_TRUE(run.loader.LoadScene("UiDemo"));
    run.app.RunFrames(2);
    const auto shot = run.Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Shows(*shot, 512, 20, "#fff7e8"));          // the camera's background below everything
    EXPECT_TRUE(Shows(*shot, 160, 308, "#52b788"));         // the hello button above its label
    EXPECT_TRUE(Shows(*shot, 440, 308, "#f4a261"));         // the again button
    EXPECT_TRUE(Shows(*shot, 800, 302, "#ffffff"));         // the dropdown's box
    EXPECT_TRUE(Shows(*shot, 350, 130, "#9b5de5"));         // the slider's fill, left of its value
    EXPECT_TRUE(Shows(*shot, 446, 130, "#ffffff"));         // its knob at 0.3
    EXPECT_TRUE(Shows(*shot, 620, 130, "#ece6fa"));         // the empty track right of it
    EXPECT_TRUE(Shows(*shot, 300, 420, "#fff3c4"));         // the first card
    EXPECT_TRUE(Shows(*shot, 372, 520, "#ffca3a"));         // its star
    // Halfway between the card centres at 512 and 512 + 600 = 1112.
    EXPECT_TRUE(Shows(*shot, 812, 520, "#fde9c9"));         // the strip between two cards
    EXPECT_TRUE(Shows(*shot, 972, 520, "#ef476f"));         // the next card's apple, half on the screen
    EXPECT_TRUE(Shows(*shot, 950, 712, "#fff7e8"));         // no sun yet
    // Text is checked by a minimum of dark pixels and not by exact ones, so small differences in
    // the glyphs do not matter.
    EXPECT_GT(DarkPixels(*shot, 100, 680, 920, 745), 2000); // the title
    EXPECT_GT(DarkPixels(*shot, 640, 250, 900, 290), 300);  // the dropdown's caption
    EXPECT_GT(DarkPixels(*shot, 580, 440, 780, 620), 1000); // the first card's words
}

TEST(UiDemoScene, TappingHelloShowsTheSunAndChangesTheTitle)
{
    UiDemoRun run;
    ASSERT_TRUE(run.loader.LoadScene("UiDemo"));
    run.app.RunFrames(2);
    // A copy, since the tap changes the label's text and the last check needs the first wording
    // again.
    const std::string greeting = run.Get<engine::Text>("Canvas/Title")->text;
    run.Tap("Canvas/Hello Button");
    const auto shot = run.Shot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(run.Find("Canvas/Sun Sticker")->ActiveSelf());
    // The same spot shows the background #fff7e8 while the scene is untouched.
    EXPECT_TRUE(Shows(*shot, 950, 712, "#ffd166"));
    EXPECT_NE(run.Get<engine::Text>("Canvas/Title")->text, greeting);

    // Has to undo both effects: the sticker goes and the title reads as it did when loaded.
    run.Tap("Canvas/Again Button");
    EXPECT_FALSE(run.Find("Canvas/Sun Sticker")->ActiveSelf());
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Title")->text, greeting);
}
