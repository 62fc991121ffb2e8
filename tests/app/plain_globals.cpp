// Every test of the program starts from the plain globals as the process started with them, as
// it would alone in a process of its own: the pointer's focus, the input record, the key queue,
// the desk's press states and the requester's options that a test or the program's steps leave
// behind are put back before the next test, whatever order the tests run in.
//
// Plain values only: objects that own something (the screen, the file system, the sound
// device, the tablet library's functions) are opened and closed by the fixtures that use them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/application.h"
#include "app/core/cutout_history.h"
#include "app/desk_panels.h"
#include "app/desk_pointer.h"
#include "app/startup.h"
#include "platform/dir_lister.h"
#include "platform/gui_screen.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "storage/animation_loading.h"
#include "storage/core/page_graph.h"
#include "storage/file_requester.h"
#include "storage/requester_pages.h"
#include "workspace/interface_setup_screen.h"

namespace {

struct PlainGlobal {
    void* at;
    size_t size;
};

template <class T>
PlainGlobal plain(T& global) {
    static_assert(std::is_trivially_copyable<T>::value && !std::is_pointer<T>::value,
                  "only plain values are put back byte by byte");
    return {&global, sizeof global};
}

const PlainGlobal kPlainGlobals[] = {
    // The event pump: its input record with the keyboard, and its pointer and tablet state.
    plain(eventPump()),
    // The screen, its widgets and the folder lister.
    plain(g_currentCursor),
    plain(g_fullScreen),
    plain(g_noFrame),
    plain(g_scrollerLine),
    plain(g_scrollerEventText),
    plain(g_textFieldLastKey),
    plain(g_foundTime),
    plain(g_foundSize),
    // The start and the main loop.
    plain(g_appActive),
    plain(g_splashWidth),
    plain(g_splashHeight),
    plain(g_desktopWidth),
    plain(g_desktopHeight),
    plain(g_hideSystemCursor),
    plain(g_soundEnabled),
    plain(g_winampFound),
    plain(g_quit),
    plain(g_idleHint),
    plain(g_restUntilInput),
    plain(g_minimizeRequest),
    // The desk: jobs, the board, the strip, the tool column, the pointer's presses and tooltips,
    // the interface setup and the cutout.
    plain(g_enterStamp),
    plain(g_jobItem),
    plain(g_jobEnd),
    plain(g_jobTarget),
    plain(g_boardLeft),
    plain(g_boardRight),
    plain(g_boardTop),
    plain(g_boardBottom),
    plain(g_singleFunctionArmed),
    plain(g_markingKeyWasDown),
    plain(g_tooltipStillFrames),
    plain(g_tooltipVisible),
    plain(g_tooltipStillX),
    plain(g_tooltipStillY),
    plain(g_balloonShown),
    plain(g_setupCarry),
    plain(g_setupSnapshotPending),
    plain(g_cutoutSmoothing),
    // The file requester and its pages.
    plain(g_requesterFirstFrame),
    plain(g_requesterTitle),
    plain(g_thumbDragStartY),
    plain(g_thumbDragStartTop),
    plain(g_loadOptions),
    plain(g_exportOptions),
    plain(g_framesPerTick),
    plain(g_requesterDone),
};

class PlainGlobalsPutBack : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        for (const PlainGlobal& g : kPlainGlobals) {
            const auto* bytes = static_cast<const unsigned char*>(g.at);
            initial_.emplace_back(bytes, bytes + g.size);
        }
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        for (size_t i = 0; i < initial_.size(); ++i)
            std::memcpy(kPlainGlobals[i].at, initial_[i].data(), kPlainGlobals[i].size);
    }

    std::vector<std::vector<unsigned char>> initial_;
};

[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlainGlobalsPutBack);
    return true;
}();

}  // namespace
