/*
 * Keeps the screen's values in one ScreenState held by the current Services, so each getter and
 * setter works on whichever application is current. Values left unset are derived on reading: the
 * safe area and display size follow the present width and height.
 */
#include "engine/runtime/Screen.h"

#include "engine/runtime/Services.h"

#include <algorithm>

namespace engine
{
namespace
{

struct ScreenState
{
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    float dpi = 0.0f;
    std::optional<Rect> safeArea;
    std::optional<glm::ivec2> displaySize;
    bool fullScreen = false;
    ScreenOrientation requested = ScreenOrientation::AutoRotation;
};

ScreenState& S()
{
    return Services::Current().Get<ScreenState>();
}

} // namespace

int Screen::Width()
{
    return S().width;
}

int Screen::Height()
{
    return S().height;
}

void Screen::SetSize(int width, int height)
{
    // Both sides stay at least 1, so a size of 0 x 600 is kept as 1 x 600.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

float Screen::Dpi()
{
    return S().dpi;
}

void Screen::SetDpi(float dpi)
{
    S().dpi = dpi < 0.0f ? 0.0f : dpi;
}

Rect Screen::SafeArea()
{
    const ScreenState& s = S();
    if (s.safeArea)
        return *s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(std::optional<Rect> area)
{
    S().safeArea = area;
}

glm::ivec2 Screen::DisplaySize()
{
    return S().displaySize.value_or(Size());
}

void Screen::SetDisplaySize(std::optional<glm::ivec2> size)
{
    S().displaySize = size;
}

bool Screen::FullScreen()
{
    return S().fullScreen;
}

void Screen::SetFullScreen(bool fullScreen)
{
    S().fullScreen = fullScreen;
}

ScreenOrientation Screen::Orientation()
{
    // A square, such as 800 x 800, counts as landscape.
    return Width() >= Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation orientation)
{
    S().requested = orientation;
}

ScreenOrientation Screen::RequestedOrientation()
{
    return S().requested;
}

void Screen::Reset()
{
    // Also drops any set safe area and display size, so both follow the default size again.
    S() = ScreenState{};
}

} // namespace engine
