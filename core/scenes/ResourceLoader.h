#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Loads resources by path for callers that want them within the call, and frees what nobody holds any more one
// frame later.
class ResourceLoader : public SingletonBehaviour<ResourceLoader>
{
    ENGINE_TYPE(ResourceLoader, SingletonBehaviour<ResourceLoader>)
public:
    template <typename T>
    using OnLoad = std::function<void(const std::string&, std::shared_ptr<T>)>;
    template <typename T>
    using Condition = std::function<bool(const T&)>;

    // The first resource of type T under `path` (a single resource, a folder or a sprite sheet) in the store's
    // order that passes `condition` (any, when it is unset), or none: `onLoad` has it before Load returns.
    template <engine::AssetType T>
    static void Load(std::string_view path, const OnLoad<T>& onLoad, const Condition<T>& condition = {})
    {
        std::shared_ptr<T> found;
        for (std::shared_ptr<T>& candidate : engine::AssetStore::LoadAll<T>(path))
            if (candidate && (!condition || condition(*candidate)))
            {
                found = std::move(candidate);
                break;
            }
        if (onLoad)
            onLoad(std::string(path), std::move(found));
        if (ResourceLoader* loader = Instance())
            loader->StartRoutine(loader->ReleaseUnused());
    }

private:
    engine::Routine ReleaseUnused();
};
