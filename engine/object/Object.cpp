/*
 * Numbers objects and lets their Refs read none after deletion, through a shared handle.
 */
#include "engine/object/Object.h"

namespace engine
{
namespace
{
std::uint64_t g_nextId = 1;
}

Object::Object() : _id(g_nextId++), _handle(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::~Object()
{
    _handle->object = nullptr;
}

} // namespace engine
