#include "cards/Juice/Juice.h"

ENGINE_DEFINE_TYPE(Juice)

void Juice::Describe(engine::TypeBuilder<Juice>&) {}
