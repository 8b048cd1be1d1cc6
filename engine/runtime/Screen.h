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

// The drawable screen as the window (or a headless run) reports it, in pixels. Every value can be set by a test.
class Screen
{
public:
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static glm::ivec2 Size() { return {_width, _height}; }
    static void SetSize(int width, int height);
    static float Dpi() { return _dpi; } // 0 when the platform does not know
    static void SetDpi(float dpi) { _dpi = dpi < 0.0f ? 0.0f : dpi; }
    // The part of the screen no notch or rounded corner covers; the whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }
    // The whole display's resolution; the screen's own size unless the platform reports it.
    static glm::ivec2 DisplaySize() { return _displaySize.value_or(Size()); }
    static void SetDisplaySize(std::optional<glm::ivec2> size) { _displaySize = size; }
    static bool FullScreen() { return _fullScreen; }
    static void SetFullScreen(bool fullScreen) { _fullScreen = fullScreen; }

    // A desktop window cannot turn: it reports landscape when wider than tall, whatever was asked for.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation) { _requested = orientation; }
    static ScreenOrientation RequestedOrientation() { return _requested; }

    static void Reset();

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline float _dpi = 0.0f;
    static inline std::optional<Rect> _safeArea;
    static inline std::optional<glm::ivec2> _displaySize;
    static inline bool _fullScreen = false;
    static inline ScreenOrientation _requested = ScreenOrientation::AutoRotation;
};

} // namespace engine
