#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>

class ActiveObjectSelector;
class MeiroBall;
class MeiroMain;

// One board of the maze: object 0 of its selector is the maze, object 1 the clear picture.
class MeiroBase : public engine::Behaviour
{
    ENGINE_TYPE(MeiroBase, engine::Behaviour)
public:
    static constexpr float NEXT_BASE_DELAY = 3.0f; // seconds of the clear picture
    static constexpr const char* CLEAR_SEQUENCE = "clear";

    glm::vec2 StartBallPos{0.0f}; // world position where the ball appears on this board

    ActiveObjectSelector* aos();
    MeiroMain* main();
    MeiroBall* ball();

    // Shows the maze and sets the ball at the start; the routine runs on this board and ends if it is hidden.
    void Initialize();
    // Fanfare and the clear picture, then the next board.
    void Clear();

private:
    engine::Routine StartNextBase();

    engine::Ref<ActiveObjectSelector> _aos;
    engine::Ref<MeiroMain> _main;
    engine::Ref<MeiroBall> _ball;
};
