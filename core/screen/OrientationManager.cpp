/*
 * Pins the screen to its current landscape side or gives it back to auto-rotation; in any other
 * orientation a request to pin changes nothing.
 */
#include "core/screen/OrientationManager.h"

#include "engine/runtime/Screen.h"

void OrientationManager::FixOrientation(bool active)
{
    using engine::Screen;
    using engine::ScreenOrientation;
    if (!active)
    {
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
        return;
    }
    const ScreenOrientation current = Screen::Orientation();
    if (current == ScreenOrientation::LandscapeLeft || current == ScreenOrientation::LandscapeRight)
        Screen::SetOrientation(current);
}
