/*
 * Keeps the workspace table set at start-up and hands it to callers.
 */
#include "app/desk_workspace.h"

#include <cstdio>
#include <cstdlib>

namespace {

DeskWorkspace* g_deskWorkspace = nullptr;

}  // namespace

void setDeskWorkspace(DeskWorkspace* workspace) { g_deskWorkspace = workspace; }

DeskWorkspace& deskWorkspace() {
    // A null here means setDeskWorkspace had not run yet, so the program stops with a message.
    if (g_deskWorkspace == nullptr) {
        std::fprintf(stderr, "Lumivane: the workspace was not connected before its first use\n");
        std::abort();
    }
    return *g_deskWorkspace;
}
