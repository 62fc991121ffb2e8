// Every test starts from the plain globals of the desk as the process started with them.

#include "tests/app/desk_plain_globals.h"

namespace {

[[maybe_unused]] const bool kPutBack = putBackBeforeEachTest(deskPlainGlobals());

}  // namespace
