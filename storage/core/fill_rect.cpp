/*
 * fillRectOn returns at once, leaving the surface it is given unchanged.
 */
#include "storage/core/fill_rect.h"

void fillRectOn(const Surface&, int, int, int, int, int) {}
