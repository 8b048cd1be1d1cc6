#include "cards/Magic/MagicMofli.h"

ENGINE_DEFINE_TYPE(MagicMofli)

void MagicMofli::Describe(engine::TypeBuilder<MagicMofli>&) {}
