#pragma once

// Holds the screen in the landscape side it is in, or lets it turn again.
class OrientationManager
{
public:
    static void FixOrientation(bool active);
};
