#pragma once

#include "engine/object/Objects.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

// Which live components implement an interface: card controllers broadcast their state to their parts through it.
class InterfaceHelper
{
public:
    // Every live component on an active object whose class implements T, each once, grouped by class (classes in
    // the order their first object was created); with firstOnly, the first of each class. An empty list, and a
    // logged error, when none does.
    template <typename T>
    static std::vector<T*> FindObjects(bool firstOnly = false)
    {
        std::vector<const engine::TypeInfo*> classes;
        std::vector<std::vector<T*>> byClass;
        for (T* object : engine::FindObjects<T>())
        {
            const engine::TypeInfo* type = &dynamic_cast<engine::Object*>(object)->Type();
            const auto it = std::find(classes.begin(), classes.end(), type);
            const std::size_t index = static_cast<std::size_t>(it - classes.begin());
            if (it == classes.end())
            {
                classes.push_back(type);
                byClass.emplace_back();
            }
            if (!firstOnly || byClass[index].empty())
                byClass[index].push_back(object);
        }
        std::vector<T*> found;
        for (const auto& group : byClass)
            found.insert(found.end(), group.begin(), group.end());
        if (found.empty())
            engine::Log::Error("No descendants found for type " + NameOf(typeid(T)));
        return found;
    }

private:
    static std::string NameOf(const std::type_info& type);
};
