#pragma once

#include "engine/object/Behaviour.h"

// Wraps an object that something else moves: once it has left the screen past an edge by half its size it
// jumps `tileNum` tiles back, across and down in the same frame when it left by a corner.
class RepeatScroll2D : public engine::Behaviour
{
    ENGINE_TYPE(RepeatScroll2D, engine::Behaviour)
public:
    float screenLeft = 0.0f; // world units, from the main camera just before the first frame
    float screenTop = 0.0f;
    float screenRight = 0.0f;
    float screenBottom = 0.0f;
    float myWidth = 0.0f; // one tile; 0 with a sprite: the sprite's size
    float myHeight = 0.0f;
    float tileNum = 2.0f;
    bool RepeatedToMessage = false; // a jump sends "Repeated" to the object's components, once a frame

protected:
    void Start() override;
    void Update() override;

    virtual bool IsLocal() const { return false; } // local placement, screen edges set in the data kept
};
