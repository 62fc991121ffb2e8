// Strokes of the drawing tool: what a tick lays into the sheet, from the pointer or from the
// queued tablet samples, with which table, and what it marks for repainting.

#include <cmath>

#include "engine/pen_settings.h"
#include "tests/app/test_drawing_tool_fixture.h"
#include "workspace/desk.h"

namespace {

constexpr double kFull = 63.0 / 64;    // opacity of shade 0
constexpr double kWidest = 63.0 / 12;  // radius of size 0

StrokeSegment segment(double x0, double y0, double x1, double y1, double o0 = kFull,
                      double o1 = kFull, double r0 = kWidest, double r1 = kWidest) {
    return StrokeSegment{x0, y0, x1, y1, o0, o1, r0, r1};
}

}  // namespace

// A mouse press on the canvas, a drag and a release: the pen's disc at the press and a band
// along the path, nothing else; the sheet of the layout while it is edited, in red.
TEST_F(DrawingToolTest, MouseStrokeLaysThePenAlongItsPathAndMarksItDirty) {
    for (int editLayout : {0, 1}) {
        SCOPED_TRACE(editLayout);
        TearDown();
        SetUp();
        app->document.setEditLayout(editLayout);
        app->tool.penColour = editLayout ? 0xFF : 0x7F;

        tick(148, 112, false);
        tick(148, 112, true);
        EXPECT_EQ(ToolStroke, app->tool.state);
        toolTick(248, 112, true);
        EXPECT_TRUE(
            changesCovered(editLayout ? app->document.layoutSheet() : app->document.workFrame()));
        tick(248, 112, false);
        EXPECT_EQ(ToolIdle, app->tool.state);
        EXPECT_EQ(1, app->document.frameDirty());

        ExpectedSheet expected;
        rasteriseSegment(expected.surface(), segment(100, 100, 100, 100), g_blendDraw,
                         {StrokeKind::Hard, app->tool.penColour}, nullptr);
        rasteriseSegment(expected.surface(), segment(100, 100, 200, 100), g_blendDraw,
                         {StrokeKind::Hard, app->tool.penColour}, nullptr);
        const uint8_t* drawn = editLayout ? app->document.layoutSheet() : app->document.workFrame();
        const uint8_t* untouched =
            editLayout ? app->document.workFrame() : app->document.layoutSheet();
        EXPECT_EQ(0, std::memcmp(expected.pixels.data(), drawn, kFrameBytes));
        EXPECT_EQ(editLayout ? 0xC0 : 0x40, drawn[100 * kFrameWidth + 150]);
        for (int i = 0; i < kFrameBytes; ++i) ASSERT_EQ(kBlankPixel, untouched[i]) << i;
    }
}

// Both ends at opacity 0: no pixel and no rectangle.
TEST_F(DrawingToolTest, StrokeWithoutOpacityDrawsNothing) {
    struct Case {
        uint32_t shade;
        int32_t pressureShade;
        int pressure;
    };
    for (const Case& c : {Case{63, 0, 255}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.shade);
        app->tool.penSettings.penShade = c.shade;
        app->tool.penSettings.penPressureShade = c.pressureShade;
        app->clearDirtyRects();
        toolTick(148, 112, false);
        toolTick(148, 112, true, c.pressure);
        toolTick(400, 300, true, c.pressure);
        toolTick(400, 300, false);
        for (int i = 0; i < kFrameBytes; ++i)
            ASSERT_EQ(kBlankPixel, app->document.workFrame()[i]) << i;
        EXPECT_TRUE(listsEmpty());
    }
}

// Presses the tool must leave alone: one that starts over a panel and then moves onto the
// canvas, one a panel took over the canvas, one on a user menu lying over the canvas, and any
// press while a marking menu is open.
TEST_F(DrawingToolTest, PressesThatAreNotTheToolsNeverStartAStroke) {
    enum Kind { OverPanel, TakenByPanel, OnUserMenu, MarkingMenu };
    for (Kind kind : {OverPanel, TakenByPanel, OnUserMenu, MarkingMenu}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        const int pressX = kind == OverPanel ? 780 : 300;
        tick(pressX, 100, false);
        if (kind == TakenByPanel) app->tool.penCaptured = 1;
        if (kind == MarkingMenu) app->deskPanels().stylusButtons.openMenu(0, 400, 300);
        if (kind == OnUserMenu) {
            app->settings.userMenus[2].x = 280;
            app->settings.userMenus[2].y = 60;
            app->settings.userMenus[2].columns = 2;
            app->settings.userMenus[2].rows = 1;
            app->deskPanels().userMenus.setShown(2, true);
        }
        tick(pressX, 100, true);
        tick(300, 300, true);
        tick(400, 300, true);
        EXPECT_EQ(ToolIdle, app->tool.state);
        for (int i = 0; i < kFrameBytes; ++i)
            ASSERT_EQ(kBlankPixel, app->document.workFrame()[i]) << i;
        // The marking menu keeps the press state as the menu found it.
        if (kind == MarkingMenu) {
            EXPECT_EQ(0, app->tool.penCaptured);
        }
        tick(400, 300, false);
    }
}

// Three queued samples: last point to sample 0, then 0 to 1 and 1 to 2, the pen at each
// sample's own pressure and the first segment starting at the previous tick's (the press's
// tick, at the press's own); the pointer is not drawn to, and the next tick starts from the
// exact pointer position. The eraser takes the previous and the current pressure for every
// segment and ignores the samples' own.
TEST_F(DrawingToolTest, QueuedSamplesDrawOneSegmentEachAndTheNextTickStartsAtThePointer) {
    for (bool eraser : {false, true}) {
        SCOPED_TRACE(eraser);
        TearDown();
        SetUp();
        app->tool.penSettings.penPressureShade = 1;
        app->tool.penSettings.eraserPressureSize = 1;
        app->tool.drawMode = eraser ? 0 : 1;
        std::memset(app->document.workFrame(), 0x50, kFrameBytes);

        tick(148, 112, false);
        tick(148, 112, true, 200);
        queueSamples({{248, 112, 255}, {248, 212, 128}, {348, 212, 64}});
        tick(448.5, 312.25, true, 100);
        EXPECT_EQ(0, input.sampleCount);
        tick(448.5, 412, true, 160);

        // What each segment gets, from the settings at a pressure.
        auto at = [&](int pressure) {
            PenSettings s = app->tool.penSettings;
            computePenFromPressure(s, pressure);
            computeEraserFromPressure(s, pressure);
            return eraser ? std::array<double, 2>{s.eraserOpacityRaw / 64, s.eraserRadiusRaw / 12}
                          : std::array<double, 2>{s.penOpacityRaw / 64, s.penRadiusRaw / 12};
        };
        ExpectedSheet expected;
        std::fill(expected.pixels.begin(), expected.pixels.end(), 0x50);
        auto lay = [&](double x0, double y0, double x1, double y1, int p0, int p1) {
            const auto a = at(p0), b = at(p1);
            const StrokeSegment s = segment(x0, y0, x1, y1, a[0], b[0], a[1], b[1]);
            if (eraser) {
                rasteriseSegment(
                    expected.surface(), s, g_blendErase,
                    {StrokeKind::Eraser, 0x7F, EraserEdge::Hard, EraserScope::AllLines}, nullptr);
            } else {
                rasteriseSegment(expected.surface(), s, g_blendDraw, {StrokeKind::Hard, 0x7F},
                                 nullptr);
            }
        };
        lay(100, 100, 100, 100, 200, 200);
        if (eraser) {
            lay(100, 100, 200, 100, 200, 100);
            lay(200, 100, 200, 200, 200, 100);
            lay(200, 200, 300, 200, 200, 100);
        } else {
            lay(100, 100, 200, 100, 200, 255);
            lay(200, 100, 200, 200, 255, 128);
            lay(200, 200, 300, 200, 128, 64);
        }
        lay(400.5, 300.25, 400.5, 400, 100, 160);
        EXPECT_EQ(0, std::memcmp(expected.pixels.data(), app->document.workFrame(), kFrameBytes));
        EXPECT_EQ(0x50, workPixel(350, 250));  // on the way to the pointer: untouched
        tick(448.5, 412, false);
    }
}

// Twenty packets in one step through the tablet path: fifteen samples are drawn, the pointer
// ends at the twentieth position, and the queue is empty afterwards.
TEST_F(DrawingToolTest, TwentyPacketsInOneStepDrawFifteenSamples) {
    EventPump& pump = eventPump();
    const int32_t saved[] = {pump.desktopWidth, pump.desktopHeight, pump.clientOriginX,
                             pump.clientOriginY};
    pump.desktopWidth = 800;
    pump.desktopHeight = 600;
    pump.clientOriginX = pump.clientOriginY = 0;
    pump.tabletXMin = 0, pump.tabletXMax = 8000, pump.tabletYMin = 0, pump.tabletYMax = 6000;
    pump.tabletPressureMin = 0, pump.tabletPressureMax = 1000;
    pump.smoothing = 1.0;
    buildPressureCurve();

    // Device units are tenths of a screen pixel here.
    onTabletPacket(1480, 1120, 0, false);
    tick(input.exactX, input.exactY, false);
    input.sampleCount = 0;
    for (int i = 0; i < 20; ++i) onTabletPacket((148 + 10 * i) * 10, 1120, 1000, false);
    EXPECT_EQ(15, input.sampleCount);
    stepOnce();

    EXPECT_EQ(338, app->tool.penX);
    EXPECT_EQ(112, app->tool.penY);
    EXPECT_EQ(0, input.sampleCount);
    ExpectedSheet expected;
    rasteriseSegment(expected.surface(), segment(100, 100, 100, 100), g_blendDraw,
                     {StrokeKind::Hard, 0x7F}, nullptr);
    for (int i = 0; i < 14; ++i) {
        rasteriseSegment(expected.surface(), segment(100 + 10 * i, 100, 110 + 10 * i, 100),
                         g_blendDraw, {StrokeKind::Hard, 0x7F}, nullptr);
    }
    EXPECT_EQ(0, std::memcmp(expected.pixels.data(), app->document.workFrame(), kFrameBytes));
    EXPECT_EQ(kBlankPixel, workPixel(270, 100));

    input.button = 0;
    input.penButtons = 0;
    pump.tabletXMax = pump.tabletYMax = pump.tabletPressureMax = 0;
    pump.desktopWidth = saved[0], pump.desktopHeight = saved[1], pump.clientOriginX = saved[2],
    pump.clientOriginY = saved[3];
}

// Shift turns the pen into a recolouring of the lines under it, towards the pen's colour,
// laying no ink of its own; either Shift key.
TEST_F(DrawingToolTest, ShiftRecoloursLinesTowardsThePenColour) {
    struct Case {
        int key;
        uint8_t penColour;
        uint8_t line;
        uint8_t recoloured;
    };
    for (const Case& c :
         {Case{42, 0xBF, 0x50, 0x90}, Case{54, 0x7F, 0x90, 0x50}, Case{42, 0x7F, 0xBF, 0xBF}}) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        app->tool.penColour = c.penColour;
        std::memset(app->document.workFrame() + 100 * kFrameWidth, c.line, kFrameWidth);
        input.keys.down[c.key] = 1;
        tick(148, 112, false);
        tick(148, 112, true);
        tick(348, 112, true);
        tick(348, 112, false);
        EXPECT_EQ(c.recoloured, workPixel(200, 100));
        EXPECT_EQ(kBlankPixel, workPixel(200, 103));
        EXPECT_EQ(c.line, workPixel(500, 100));
    }
}

// The eraser end erases in draw mode too, and erase mode erases with the tip; with Shift the
// eraser lifts blue lines only.
TEST_F(DrawingToolTest, EraserEndAndEraseModeErase) {
    struct Case {
        int32_t drawMode;
        int32_t buttons;
        bool shift;
    };
    for (const Case& c : {Case{1, PenBitTip | PenBitEraser, false}, Case{0, PenBitTip, false},
                          Case{0, PenBitTip, true}}) {
        SCOPED_TRACE(c.drawMode * 10 + c.shift);
        TearDown();
        SetUp();
        app->tool.drawMode = c.drawMode;
        std::memset(app->document.workFrame() + 100 * kFrameWidth, 0x45, kFrameWidth);
        std::memset(app->document.workFrame() + 102 * kFrameWidth, 0x85, kFrameWidth);
        input.keys.down[42] = c.shift;
        tick(148, 112, false);
        input.penButtons = c.buttons;
        tick(148, 112, true);
        tick(348, 112, true);
        input.penButtons = 0;
        tick(348, 112, false);
        EXPECT_EQ(c.shift ? 0x45 : kBlankPixel, workPixel(200, 100));
        EXPECT_EQ(kBlankPixel, workPixel(200, 102));
        EXPECT_EQ(0x45, workPixel(500, 100));
    }
}

// A tick may lay fifteen segments. Two such ticks, with the rectangles the rest of the desk
// queues, must still leave every new pixel inside a rectangle of both lists: a rectangle that
// finds its list full is dropped and its pixels never reach the screen.
TEST_F(DrawingToolTest, FullTicksOfSamplesStayWithinTheDirtyLists) {
    for (int i = 0; i < 4; ++i) app->addDirtyRect(600 + i, 500, 2, 2, true);
    toolTick(148, 112, false);
    toolTick(148, 112, true);
    for (int t = 0; t < 2; ++t) {
        input.sampleCount = 0;
        for (int i = 0; i < kPenSamplesPerStep; ++i) {
            const double x = 148 + 30 * i;
            const double y = 112 + (i % 2) * 60 + t * 200;
            input.sampleX[i] = static_cast<int32_t>(x * 4);
            input.sampleY[i] = static_cast<int32_t>(y * 4);
            input.samplePressure[i] = 255;
        }
        input.sampleCount = kPenSamplesPerStep;
        toolTick(148, 112 + t * 200 + 100, true);
    }
    toolTick(148, 412, false);
    EXPECT_NE(kBlankPixel, workPixel(115, 130));
    EXPECT_TRUE(changesCovered(app->document.workFrame()));
}
