#include "platform/host/environment.h"

#include <stdlib.h>

namespace host {

bool setEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

}  // namespace host
