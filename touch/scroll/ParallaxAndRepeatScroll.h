#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec3.hpp>

// Scenery that follows a share of a target's movement, like ParallaxMove, and jumps a whole strip of tiles ahead
// once it has scrolled out past a screen edge, so that `tileNumH` x `tileNumV` tiles cover the screen for ever.
// At most one jump a frame, tested left, right, top, bottom.
class ParallaxAndRepeatScroll : public engine::Behaviour
{
    ENGINE_TYPE(ParallaxAndRepeatScroll, engine::Behaviour)
public:
    float moveRate = 1.0f;
    engine::Ref<engine::Transform> moveTgt;
    glm::vec3 prevTgtPos{0.0f};
    float screenLeft = 0.0f; // world units, from the main camera just before the first frame
    float screenTop = 0.0f;
    float screenRight = 0.0f;
    float screenBottom = 0.0f;
    float myWidth = 0.0f; // one tile; 0: the sprite's size
    float myHeight = 0.0f;
    float tileNumH = 1.0f; // tiles across and down
    float tileNumV = 1.0f;
    float widthLimit = 0.0f; // how far past an edge a tile may go before it jumps
    float heightLimit = 0.0f;
    bool RepeatedToMessage = false; // a jump sends "Repeated" to the object's components

protected:
    void Start() override;
    void Update() override;
    void Scroll();

    virtual bool IsLocal() const { return false; } // local placement, screen edges set in the data kept
    virtual bool NeedsTarget() const { return true; }

private:
    bool Wrap(glm::vec3& p) const;

    bool _synced = false; // prevTgtPos holds a position of the current moveTgt
    bool _warnedTarget = false;
};
