#pragma once

namespace engine
{

class RectTransform;

// Lays out a UI subtree now: the deepest layout groups first, then the scroll views in it are told.
class LayoutRebuilder
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine
