// Every test of the program runs with the layers below reaching the workspace and the storage
// layer as they do in the program, which connects them at its start.

#include "storage/storage_services.h"
#include "workspace/workspace_services.h"

namespace {

[[maybe_unused]] const bool kConnected = [] {
    connectWorkspace();
    connectStorage();
    return true;
}();

}  // namespace
