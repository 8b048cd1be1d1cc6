#include "engine/ui/Image.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type)
{
    type.Field("sprite", &Image::sprite).Field("fillAmount", &Image::fillAmount);
}

} // namespace engine
