#pragma once
// A whole Application in the test process: SDL's dummy display at 800 x 600 x 8, a temporary
// drive C: holding the projects root, the build folder (where the interface pictures are) as
// the program's folder, and the Application after its init. Steps are driven through the
// input record as the event pump would fill it between two steps.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/host/clock.h"
#include "platform/host/paths.h"
#include "platform/input.h"
#include "platform/screen.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lmv_app_XXXXXX";
        root_ = mkdtemp(tmpl);
        if (makeProjectsRoot_) mkdir((root_ + "/LMV_Projects").c_str(), 0755);
        setenv("LUMIVANE_DRIVES", ("C=" + root_ + ";Z=/").c_str(), 1);
        // Each test starts without settings kept by another.
        const char* settings = std::getenv("XDG_CONFIG_HOME");
        savedSettingsFolder_ = settings != nullptr ? settings : "";
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        host::initDrives();
        host::setProgramFolder(LMV_BUILD_DIR);
        g_fileSystem.addHandler(&files_);
        ASSERT_TRUE(g_screen.open());
        ASSERT_TRUE(g_screen.setVideoMode(800, 600, 8));
        input.inputFocus = 1;
        input.active = 1;
        input.button = input.pressure = input.sampleCount = 0;
        app = createApplication(nullptr);
        ASSERT_NE(nullptr, app);
        ASSERT_EQ(1, app->init());
    }

    void TearDown() override {
        if (app != nullptr) {
            app->shutdown();
            delete app;
            app = nullptr;
        }
        g_screen.close();
        g_fileSystem.removeHandler(&files_);
        std::string cmd = "rm -rf '" + root_ + "'";
        EXPECT_EQ(0, system(cmd.c_str()));
        unsetenv("LUMIVANE_DRIVES");
        setenv("XDG_CONFIG_HOME", savedSettingsFolder_.c_str(), 1);
        host::initDrives();
        host::setProgramFolder("");
    }

    // One step with the pointer at screen (x, y), the pen down or up.
    int stepWith(int x, int y, bool down, int pressure = 255) {
        input.x = x;
        input.y = y;
        input.exactX = x;
        input.exactY = y;
        input.button = down ? 1 : 0;
        input.pressure = down ? pressure : 0;
        return stepOnce();
    }

    // One step as the main loop runs it: under the re-entry guard.
    int stepOnce() {
        input.time = host::timeGetTime();
        app->stepGuard = 1;
        int result = app->step(input);
        app->stepGuard = 0;
        return result;
    }

    // Layer 0 gets blank originals with buffers of their own up to last; the range ends there.
    void growLayer(uint32_t last) {
        LayerRecord& l = app->document.layer(0);
        std::vector<uint8_t> blankThumb(kThumbBytes, kBlankPixel);
        for (uint32_t i = l.last + 1; i <= last; ++i) {
            l.drawing[i] = new FrameBuffer();
            l.drawing[i]->encode(app->document.blankFrame(), kFrameBytes);
            l.thumbnail[i] = new FrameBuffer();
            l.thumbnail[i]->encode(blankThumb.data(), kThumbBytes);
            l.cloneFlag[i] = 0;
        }
        l.last = l.rangeEnd = last;
    }

    // Frame i of layer 0 becomes a clone of the frame before it, as the clone commands leave it.
    void makeClone(uint32_t i) {
        LayerRecord& l = app->document.layer(0);
        if (l.cloneFlag[i] == 0) {
            delete l.drawing[i];
            delete l.thumbnail[i];
        }
        l.cloneFlag[i] = 1;
        l.drawing[i] = l.drawing[i - 1];
        l.thumbnail[i] = l.thumbnail[i - 1];
    }

    // A mark on a frame of layer 0 through the work sheet, as the pen would leave it.
    void drawOn(uint32_t frame, int offset, uint8_t ink) {
        app->showFrame(frame);
        app->document.workFrame()[offset] = ink;
        app->document.setFrameDirty(1);
        app->document.commitFrame();
    }

    // A pixel of a frame of layer 0 as it is stored.
    uint8_t storedPixel(uint32_t frame, int offset) {
        std::vector<uint8_t> sheet(kFrameBytes, 0);
        app->document.layer(0).drawing[frame]->decode(sheet.data(), kFrameBytes);
        return sheet[offset];
    }

    // A canvas pixel of the work sheet.
    uint8_t workPixel(int x, int y) const { return app->document.workFrame()[y * kFrameWidth + x]; }

    // A screen pixel as the last step left it.
    uint8_t screenPixel(int x, int y) {
        uint8_t* p = g_screen.lockPixels();
        uint8_t v = p ? p[y * g_screen.pitch() + x] : 0;
        g_screen.releasePixels();
        return v;
    }

    // The whole 800 x 600 screen as the last step left it, row by row.
    std::vector<uint8_t> screenCopy() {
        std::vector<uint8_t> copy(800 * 600, 0);
        uint8_t* p = g_screen.lockPixels();
        if (p != nullptr) {
            for (int y = 0; y < 600; ++y)
                std::memcpy(&copy[y * 800], p + y * g_screen.pitch(), 800);
        }
        g_screen.releasePixels();
        return copy;
    }

    // Where two screen copies differ: the number of pixels and the box around them; empty when
    // they are the same.
    static std::string screenDifference(const std::vector<uint8_t>& expected,
                                        const std::vector<uint8_t>& actual) {
        int count = 0, left = 800, top = 600, right = -1, bottom = -1;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (expected[y * 800 + x] == actual[y * 800 + x]) continue;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (count == 0) return {};
        return std::to_string(count) + " pixels differ in x " + std::to_string(left) + ".." +
               std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
    }

    Application* app = nullptr;
    // The record the steps are given, filled as the event pump fills it between two steps: the
    // pump's own, which the desk's panels also read.
    InputRecord& input = pumpInput();
    // False for a first start: drive C: holds nothing before init.
    bool makeProjectsRoot_ = true;
    std::string root_;
    std::string savedSettingsFolder_;
    StdioFileHandler files_;
};
