// Pen pressure from tablet packets to the width of a stroke on the sheet, along the road a
// packet takes in the program: the bridge keeps the packet by serial and posts the packet
// message to the main window through the host queue (lmvPostMessage, as its reader thread
// does), the main loop dispatches it between two steps, the window procedure fetches the packet
// and fills the input record, and the next step's drawing tool lays the queued samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/host/messages.h"
#include "platform/tablet_bridge.h"
#include "tests/app/app_fixture.h"

namespace {

// The tablet: 10 device units a screen pixel over an 800 x 600 desktop, and the wacom driver's
// pressure range.
constexpr int kUnitsPerPixel = 10;
constexpr int kPressureMax = 65536;
constexpr intptr_t kContext = 7;

// The bridge's queue: packets by serial, each take dropping the older ones.
std::map<uintptr_t, TabletPacket> g_bridgeQueue;

intptr_t bridgeInit(void*) { return kContext; }
int bridgeEnable() { return 0; }
int bridgeClose() { return 1; }
int bridgeAvailable() { return 1; }
int bridgeZero() { return 0; }
int bridgeXMax() { return 800 * kUnitsPerPixel; }
int bridgeYMax() { return 600 * kUnitsPerPixel; }
int bridgePressureMax() { return kPressureMax; }
int bridgeGetPacket(intptr_t context, uintptr_t serial, TabletPacket* packet) {
    auto it = g_bridgeQueue.find(serial);
    if (context != kContext || it == g_bridgeQueue.end()) return 0;
    *packet = it->second;
    g_bridgeQueue.erase(g_bridgeQueue.begin(), std::next(it));
    return 1;
}

class TabletStrokeTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        host::resetMessages();
        ASSERT_TRUE(host::registerClass("TabletStrokeTest", mainWindowProc));
        window_ = host::createWindow("TabletStrokeTest", "Lumivane", 0, 0, 800, 600);
        ASSERT_NE(nullptr, window_);
        buildPressureCurve();
        TabletFunctions f;
        f.isWacomAvailable = bridgeAvailable;
        f.wacomClose = bridgeClose;
        f.wacomEnable = bridgeEnable;
        f.wacomTabletInit = bridgeInit;
        f.wacomGetX1 = bridgeZero;
        f.wacomGetX2 = bridgeXMax;
        f.wacomGetY1 = bridgeZero;
        f.wacomGetY2 = bridgeYMax;
        f.wacomGetP1 = bridgePressureMax;  // P1 is the maximum
        f.wacomGetP2 = bridgeZero;
        f.wacomGetPacket = bridgeGetPacket;
        g_tabletFunctions = f;
        g_noTabletLibrary = 0;
        ASSERT_EQ(1, initTablet(window_, 800, 600));
        eventPump().clientOriginX = eventPump().clientOriginY = 0;
        eventPump().packetBarrel1 = eventPump().packetBarrel2 = 0;

        // Pressure sets the size of the widest pen at full ink.
        app->tool.penSettings.penPressureSize = 1;
        app->tool.penSettings.penPressureShade = 0;
        app->tool.penSettings.penSize = 0;
        app->tool.penSettings.penShade = 0;
    }

    void TearDown() override {
        g_noTabletLibrary = 1;
        g_tabletFunctions = TabletFunctions();
        g_bridgeQueue.clear();
        eventPump().desktopWidth = eventPump().desktopHeight = 0;
        input.source = InputSourceMouse;
        host::resetMessages();
        AppFixture::TearDown();
    }

    // One packet with the pen at a canvas position, kept and announced as the bridge does.
    void post(double canvasX, double canvasY, int pressure, bool eraser = false) {
        TabletPacket p{};
        p.cursor = eraser ? 2 : 1;
        p.x = static_cast<int32_t>((kCanvasX + canvasX) * kUnitsPerPixel);
        p.y = static_cast<int32_t>((kCanvasY + canvasY) * kUnitsPerPixel);
        p.normalPressure = static_cast<uint32_t>(pressure);
        g_bridgeQueue[++serial_] = p;
        ASSERT_EQ(1, lmvPostMessage(window_, host::WT_PACKET, serial_, kContext));
    }

    // The main loop's turn between two steps, then one step.
    void dispatchAndStep() {
        host::Message m;
        while (host::peekMessage(&m)) {
            ASSERT_TRUE(host::getMessage(&m));
            host::translateMessage(&m);
            host::dispatchMessage(&m);
        }
        stepOnce();
    }

    // A stroke along canvas row y from x 100 to 300 at one raw pressure: the pen hovers to its
    // start, presses, moves with three packets a step, and lifts.
    void stroke(int y, int pressure) {
        post(100, y, 0);
        dispatchAndStep();
        for (int i = 0; i <= 20; ++i) {
            post(100 + 10 * i, y, pressure);
            if (i % 3 == 2) dispatchAndStep();
        }
        dispatchAndStep();
        post(300, y, 0);
        dispatchAndStep();
        ASSERT_EQ(0, input.button);
    }

    // The inked rows of the sheet's column x around row y, and the first of them.
    int thickness(int x, int y, int* top = nullptr) {
        int count = 0;
        for (int row = y - 20; row <= y + 20; ++row) {
            if (workPixel(x, row) == kBlankPixel) continue;
            if (count++ == 0 && top != nullptr) *top = row;
        }
        return count;
    }

    host::Window* window_ = nullptr;
    uintptr_t serial_ = 0;
};

TEST_F(TabletStrokeTest, StrokeWidthFollowsThePressureOfThePackets) {
    // Raw pressures of the 0..65536 range: 55 %, 80 % and full.
    const int pressures[] = {36044, 52428, 65536};
    const int rows[] = {100, 200, 300};
    int widths[3];
    for (int i = 0; i < 3; ++i) {
        stroke(rows[i], pressures[i]);
        EXPECT_EQ(0, input.sampleCount) << "the tool took every sample";
        // The pressure the packets carried, after the range and the response curve: the radius
        // of the widest pen is 63 x pressure / 255 / 12 pixels, widened by 0.8, and a stroke
        // along a pixel row inks the rows within that radius of it.
        const int scaled =
            static_cast<int>(static_cast<int64_t>(pressures[i]) * 255 / kPressureMax);
        const int curved = std::min(255, static_cast<int>(4.4 * std::exp(scaled / 62.0) - 4.0));
        const double radius = 63.0 * curved / 255 / 12 + 0.8;
        int top = 0;
        widths[i] = thickness(200, rows[i], &top);
        EXPECT_EQ(2 * static_cast<int>(radius) + 1, widths[i]) << "pressure " << pressures[i];
        // Centred on the row the packets gave.
        EXPECT_NEAR(rows[i], top + (widths[i] - 1) / 2.0, 1.0) << "pressure " << pressures[i];
        // The same width all along the stroke, away from its ends.
        EXPECT_EQ(widths[i], thickness(150, rows[i])) << "pressure " << pressures[i];
        EXPECT_EQ(widths[i], thickness(250, rows[i])) << "pressure " << pressures[i];
    }
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    EXPECT_EQ(13, widths[2]) << "full pressure draws the widest pen, radius 5.25 + 0.8";
}

// Packets that all come between two steps: a tap (a packet with pressure, then one without)
// leaves its dot, and a short stroke is drawn from where the pen touched to its last pressed
// packet, with the end of the pen that touched: the eraser end erases and lays no ink, also
// where its tap leaves the sheet as it was. Each takes one undo snapshot. The step saw the pen
// up and drew nothing; the eraser's bit went with the lift. Nothing is drawn from where the pen
// hovered at the step before: that hover lies left of each press.
TEST_F(TabletStrokeTest, PacketsOfATapOrAShortStrokeBetweenTwoStepsDraw) {
    app->tool.antialias = 0;
    // A row of black ink for the eraser, canvas rows 295..305.
    std::memset(app->document.workFrame() + 295 * kFrameWidth, 0x45, 11 * kFrameWidth);
    struct Case {
        const char* name;
        int y, fromX, toX;
        bool eraser;
        uint8_t left, drawn;  // at the hover, on the way
    };
    const Case cases[] = {
        {"tap", 100, 200, 200, false, kBlankPixel, 0x40},
        {"stroke", 200, 100, 200, false, kBlankPixel, 0x40},
        {"eraser stroke", 300, 100, 200, true, 0x45, kBlankPixel},
        {"eraser tap", 300, 400, 400, true, 0x45, 0x45},
    };
    int undoRecords = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        post(c.fromX - 40, c.y, 0, c.eraser);
        dispatchAndStep();
        for (int x = c.fromX; x <= c.toX; x += 20) post(x, c.y, kPressureMax, c.eraser);
        post(c.toX, c.y, 0, c.eraser);
        dispatchAndStep();
        EXPECT_EQ(0, input.button);
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(c.left, workPixel(c.fromX - 20, c.y));
        for (int x = c.fromX; x <= c.toX; x += 10) EXPECT_EQ(c.drawn, workPixel(x, c.y)) << x;
        int records = 0;
        for (const UndoRecord* r = app->undoHistory.undoList; r != nullptr; r = r->next) ++records;
        EXPECT_EQ(++undoRecords, records);
    }
}

}  // namespace
