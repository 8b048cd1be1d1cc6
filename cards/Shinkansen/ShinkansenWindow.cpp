#include "cards/Shinkansen/ShinkansenWindow.h"

ENGINE_DEFINE_TYPE(ShinkansenWindow)

void ShinkansenWindow::Describe(engine::TypeBuilder<ShinkansenWindow>&) {}
