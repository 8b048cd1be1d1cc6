#pragma once

// The application icon's badge; the platforms we ship on show none, so there is nothing to clear.
class IconBadge
{
public:
    static void Clean();
};
