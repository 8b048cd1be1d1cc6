#pragma once

namespace engine
{

class RectTransform;

// Lays out a UI subtree now instead of at the canvas's next update: the deepest layout groups first.
class LayoutRebuilder
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine
