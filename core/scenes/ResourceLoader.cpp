#include "core/scenes/ResourceLoader.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ResourceLoader)

void ResourceLoader::Describe(engine::TypeBuilder<ResourceLoader>&) {}

engine::Routine ResourceLoader::ReleaseUnused()
{
    // The caller has had a frame to take hold of what it kept; the rest goes.
    co_await engine::NextFrame{};
    engine::AssetStore::UnloadUnused();
}
