#pragma once
// The plain globals of the storage layer: the file requester's options and its pages.

#include <vector>

#include "formats/page_graph.h"
#include "storage/animation_loading.h"
#include "storage/file_requester.h"
#include "storage/requester_pages.h"
#include "tests/common/plain_globals.h"

inline std::vector<PlainGlobal> requesterPlainGlobals() {
    return {
        // The file requester and its pages.
        plain(g_requesterFirstFrame), plain(g_requesterTitle), plain(g_thumbDragStartY),
        plain(g_thumbDragStartTop),   plain(g_loadOptions),    plain(g_exportOptions),
        plain(g_framesPerTick),       plain(g_requesterDone),
    };
}
