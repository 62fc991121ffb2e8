#include "app/file_services.h"

#include <cstdio>
#include <cstdlib>

namespace {

FileServices* g_fileServices = nullptr;

}  // namespace

void setFileServices(FileServices* services) { g_fileServices = services; }

FileServices& fileServices() {
    if (g_fileServices == nullptr) {
        std::fprintf(stderr,
                     "Lumivane: the storage layer was not connected before its first use\n");
        std::abort();
    }
    return *g_fileServices;
}
