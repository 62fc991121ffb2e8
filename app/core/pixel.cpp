#include "app/core/pixel.h"
