// Every test starts from the plain globals as the process started with them: those of the desk
// and those of the file requester.

#include <vector>

#include "tests/app/desk_plain_globals.h"
#include "tests/storage/requester_plain_globals.h"

namespace {

[[maybe_unused]] const bool kPutBack = [] {
    std::vector<PlainGlobal> globals = deskPlainGlobals();
    for (const PlainGlobal& g : requesterPlainGlobals()) globals.push_back(g);
    return putBackBeforeEachTest(globals);
}();

}  // namespace
