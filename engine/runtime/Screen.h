#pragma once

#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine
{

enum class ScreenOrientation
{
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// The drawable screen as the window (or a headless run) reports it, in pixels; the running application's (see
// Services). Every value can be set by a test.
class Screen
{
public:
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;

    static int Width();
    static int Height();
    static glm::ivec2 Size() { return {Width(), Height()}; }
    static void SetSize(int width, int height);
    static float Dpi(); // 0 when the platform does not know
    static void SetDpi(float dpi);
    // The part of the screen no notch or rounded corner covers; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area);
    // The whole display's resolution; the screen's own size unless the platform reports it.
    static glm::ivec2 DisplaySize();
    static void SetDisplaySize(std::optional<glm::ivec2> size);
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);

    // A desktop window cannot turn: it reports landscape when wider than tall, whatever was asked for.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static ScreenOrientation RequestedOrientation();

    static void Reset();
};

} // namespace engine
