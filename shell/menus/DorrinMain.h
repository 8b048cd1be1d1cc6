#pragma once

#include "engine/object/Behaviour.h"

// A component that scene data may place as a marker; it takes no part in any frame.
class DorrinMain : public engine::Behaviour
{
    ENGINE_TYPE(DorrinMain, engine::Behaviour)
};
