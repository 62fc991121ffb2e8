#pragma once
// A whole Application for the benchmarks, built the way the in-process tests build it: SDL's
// dummy display (unless the program chose another), a temporary drive C: holding the projects
// root, and the build folder (which holds the interface pictures) as the program's folder.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/application.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/host/clock.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "storage/storage_services.h"
#include "workspace/workspace_services.h"

namespace bench {

class BenchDesk {
public:
    // The Application after its init; false when any of it fails.
    bool openApplication() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        char tmpl[] = "/tmp/lmv_bench_XXXXXX";
        if (mkdtemp(tmpl) == nullptr) return false;
        root_ = tmpl;
        mkdir((root_ + "/LMV_Projects").c_str(), 0755);
        setenv("LUMIVANE_DRIVES", ("C=" + root_ + ";Z=/").c_str(), 1);
        // The settings the desk reads at start and writes at its end stay in the temporary folder.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        host::initDrives();
        host::setProgramFolder(LMV_BUILD_DIR);
        g_fileSystem.addHandler(&files_);
        if (!g_screen.open() || !g_screen.setVideoMode(800, 600, 8)) return false;
        input.active = 1;
        input.inputFocus = 1;
        input.button = input.pressure = input.sampleCount = 0;
        // As the program's start connects the layers.
        connectWorkspace();
        connectStorage();
        app = createApplication(nullptr);
        return app != nullptr && app->init() == 1;
    }

    // One step of the Application, guarded as the main loop guards it, with the pen at (x, y),
    // pressed or not.
    int step(double x, double y, bool down) {
        input.x = static_cast<int32_t>(x);
        input.y = static_cast<int32_t>(y);
        input.exactX = x;
        input.exactY = y;
        input.button = down ? 1 : 0;
        input.pressure = down ? 255 : 0;
        input.time = host::timeGetTime();
        app->stepGuard = 1;
        const int result = app->step(input);
        app->stepGuard = 0;
        return result;
    }

    ~BenchDesk() {
        if (app != nullptr) {
            app->shutdown();
            delete app;
        }
        g_screen.close();
        g_fileSystem.removeHandler(&files_);
        if (!root_.empty()) {
            const std::string cmd = "rm -rf '" + root_ + "'";
            if (std::system(cmd.c_str()) != 0)
                std::fprintf(stderr, "could not remove %s\n", root_.c_str());
        }
    }

    // The temporary folder that stands for drive C:; it holds the projects root LMV_Projects.
    const std::string& root() const { return root_; }

    Application* app = nullptr;
    // The record the steps are given: the event pump's, which the desk's panels also read.
    InputRecord& input = pumpInput();
    // The native folder that drive C: stands for.
    const std::string& nativeRoot() const { return root_; }

private:
    std::string root_;
    StdioFileHandler files_;
};

// The main of a benchmark program that needs the desk: SDL on the given video driver (without a
// window on the dummy one) and audio driver, the desk opened once, every benchmark run against
// it through `current`.
template <class Desk>
int runDeskBenchmarks(int argc, char** argv, Desk*& current, const char* videoDriver = "dummy",
                      const char* audioDriver = "dummy") {
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int result = 0;
    {
        Desk desk;
        if (!desk.open()) {
            std::fprintf(stderr, "the desk could not be set up\n");
            result = 1;
        } else {
            current = &desk;
            benchmark::RunSpecifiedBenchmarks();
            current = nullptr;
        }
    }
    benchmark::Shutdown();
    return result;
}

}  // namespace bench
