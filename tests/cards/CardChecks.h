#pragma once

#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string_view>

// How many errors a capture holds.
inline long LoggedErrors(const engine::CaptureLog& log)
{
    return static_cast<long>(std::count_if(log.records.begin(), log.records.end(),
                                           [](const auto& record) { return record.level == engine::LogLevel::Error; }));
}

// A new object holding one component that has not woken yet: the test fills its fields, then wakes it.
template <typename T>
T& Unwoken(std::string_view name)
{
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    return object.AddComponent<T>();
}

// Wakes the object of a component made by Unwoken.
inline void Wake(engine::Component& component)
{
    component.GetGameObject().SetActive(true);
}
