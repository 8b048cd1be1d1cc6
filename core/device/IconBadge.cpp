/*
 * Makes clearing the icon badge a call without effect.
 */
#include "core/device/IconBadge.h"

void IconBadge::Clean() {}
