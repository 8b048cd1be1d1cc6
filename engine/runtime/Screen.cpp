#include "engine/runtime/Screen.h"

#include <algorithm>

namespace engine
{

void Screen::SetSize(int width, int height)
{
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Rect Screen::SafeArea()
{
    if (_safeArea)
        return *_safeArea;
    return {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
}

ScreenOrientation Screen::Orientation()
{
    return _width >= _height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::Reset()
{
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
    _dpi = 0.0f;
    _safeArea.reset();
    _displaySize.reset();
    _fullScreen = false;
    _requested = ScreenOrientation::AutoRotation;
}

} // namespace engine
