// Sprite fields of renderers resolve through the resource store. Until a store is linked in, these weak
// definitions refuse every path with a clear reason; the store's own definitions replace them at link time.
#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"

namespace engine
{

template <> __attribute__((weak)) std::shared_ptr<Sprite> LoadAsset<Sprite>(std::string_view path, std::string& error)
{
    error = "no resource store to load sprite " + std::string(path);
    return nullptr;
}

} // namespace engine
