/*
 * Supplies a clean-up that does nothing and changes no state.
 */
#include "core/IconBadge.h"

void IconBadge::Clean() {}
