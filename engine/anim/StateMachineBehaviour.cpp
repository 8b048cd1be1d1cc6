/*
 * Keeps one process-wide table from class name to factory function; registering a name again
 * replaces the earlier factory.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <functional>
#include <map>
#include <string>

namespace engine
{
namespace
{

std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories()
{
    // Built on first use, so registrars that run during the static initialisation of other source
    // files find it ready.
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void StateMachineBehaviour::Register(std::string_view name, Factory factory)
{
    Factories()[std::string(name)] = factory;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name)
{
    const auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviour::IsRegistered(std::string_view name)
{
    return Factories().find(name) != Factories().end();
}

} // namespace engine
