// The canvas repaint on the screen of a whole Application: which sheets show in which order in
// every situation of the blit table, where the canvas lands, clipping, and when a composite is
// rebuilt.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/light_tables.h"
#include "tests/app/app_fixture.h"

namespace {

// Canvas pixels the tests ink: A carries ink in every sheet, B only in the work sheet, L only
// in the layout, N only in the neighbouring frame.
constexpr int kAx = 100, kAy = 50;
constexpr int kBx = 101, kBy = 50;
constexpr int kLx = 102, kLy = 50;
constexpr int kNx = 103, kNy = 50;
constexpr uint8_t kWorkInk = 0x45;
constexpr uint8_t kLayoutInk = 0xC8;
constexpr uint8_t kNeighbourInk = 0x50;
constexpr uint8_t kScreenJunk = 0x11;  // what the screen held before the repaint

class RendererTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        app->screenMode = ModeDesk;
        app->document.setEditLayout(0);
        app->document.setShowLayout(0);
        app->lightTable.on = 0;
        app->playback.setMode(0);
        app->view.setInverseDisplay(0);
        std::memset(app->settings.lightOptions, 0, sizeof app->settings.lightOptions);
        for (LayerRecord& l : app->document.layers()) l.visible = 0;
        // One light slot: the next frame.
        app->lightTable.preset = LightPreset{};
        app->lightTable.preset.enabled[2] = 1;
        app->lightTable.preset.frameOffset[2] = 1;
        app->lightTable.preset.fade[2] = 0.5f;
        const float fades[kLayerCount] = {kLayerFade, kLayerFade, kLayerFade,
                                          kLayerFade, kLayerFade, kLayerFade};
        buildLightTables(app->lightTable.tables, app->lightTable.preset, fades);
        invalidateCaches();

        std::memset(app->document.workFrame(), kBlankPixel, kFrameBytes);
        std::memset(app->document.layoutSheet(), kBlankPixel, kFrameBytes);
        setCanvas(app->document.workFrame(), {{kAx, kAy}, {kBx, kBy}}, kWorkInk);
        setCanvas(app->document.layoutSheet(), {{kAx, kAy}, {kLx, kLy}}, kLayoutInk);
        // Frame 1 of layer 0 and frame 0 of layer 1 carry the neighbour's ink.
        appendFrame(app->document.layer(0), {{kAx, kAy}, {kNx, kNy}}, kNeighbourInk);
        storeFrame(app->document.layer(1), 0, {{kAx, kAy}, {kNx, kNy}}, kNeighbourInk);
    }

    void invalidateCaches() { app->render.composed = app->render.painted = CompositeSources{}; }

    static void setCanvas(uint8_t* sheet, std::initializer_list<std::pair<int, int>> at,
                          uint8_t ink) {
        for (auto [x, y] : at) sheet[y * kFrameWidth + x] = ink;
    }

    // Replaces the packed drawing of a frame with a blank sheet inked at the given places.
    static void storeFrame(LayerRecord& layer, uint32_t frame,
                           std::initializer_list<std::pair<int, int>> at, uint8_t ink) {
        static uint8_t sheet[kFrameBytes];
        std::memset(sheet, kBlankPixel, kFrameBytes);
        setCanvas(sheet, at, ink);
        ASSERT_EQ(1, layer.drawing[frame]->encode(sheet, kFrameBytes));
    }

    static void appendFrame(LayerRecord& layer, std::initializer_list<std::pair<int, int>> at,
                            uint8_t ink) {
        const uint32_t frame = ++layer.last;
        layer.drawing[frame] = new FrameBuffer();
        layer.thumbnail[frame] = new FrameBuffer();
        layer.cloneFlag[frame] = 0;
        layer.rangeEnd = layer.last;
        storeFrame(layer, frame, at, ink);
    }

    void fillScreen(uint8_t value) {
        uint8_t* p = g_screen.lockPixels();
        ASSERT_NE(nullptr, p);
        std::memset(p, value, static_cast<size_t>(g_screen.pitch()) * g_screen.height());
        g_screen.releasePixels();
    }

    // Repaints the whole canvas over a screen of junk.
    void repaint() {
        fillScreen(kScreenJunk);
        app->drawBackground(0, 0, kFrameWidth, kFrameHeight);
    }

    uint8_t canvasPixel(int x, int y) { return screenPixel(kCanvasX + x, kCanvasY + y); }

    uint8_t lightInk() const { return app->lightTable.tables.lightLut[2][kNeighbourInk]; }
    uint8_t layerInk() const { return app->lightTable.tables.layerLut[1][kNeighbourInk]; }
};

struct Shown {
    uint8_t a, b, l, n;  // the screen at A, B, L and N
};

void expectShown(const Shown& want, uint8_t a, uint8_t b, uint8_t l, uint8_t n, const char* what) {
    EXPECT_EQ(want.a, a) << what << ": A";
    EXPECT_EQ(want.b, b) << what << ": B";
    EXPECT_EQ(want.l, l) << what << ": L";
    EXPECT_EQ(want.n, n) << what << ": N";
}

// Every row of the blit table, with the light table, with another layer, and with neither.
TEST_F(RendererTest, BlitOrderInEverySituation) {
    enum Composite { None, Light, Layer };
    struct Case {
        const char* what;
        int editLayout, showLayout, screenMode, showUnderLayout;
        Composite composite;
        // Expected at A, B, L, N; 0 stands for the composite's ink (light or layer).
        Shown want;
    };
    constexpr uint8_t kComp = 0;
    constexpr uint8_t kBlank = kBlankPixel;
    const Case cases[] = {
        {"editing, LIG4, light",
         1,
         0,
         ModeDesk,
         1,
         Light,
         {kLayoutInk, kWorkInk, kLayoutInk, kComp}},
        {"editing, LIG4, layer",
         1,
         0,
         ModeDesk,
         1,
         Layer,
         {kLayoutInk, kWorkInk, kLayoutInk, kComp}},
        {"editing, LIG4, no composite",
         1,
         0,
         ModeDesk,
         1,
         None,
         {kLayoutInk, kWorkInk, kLayoutInk, kBlank}},
        {"editing, LIG4 off, light",
         1,
         1,
         ModeDesk,
         0,
         Light,
         {kLayoutInk, kBlank, kLayoutInk, kBlank}},
        {"editing, LIG4 off", 1, 0, ModeDesk, 0, None, {kLayoutInk, kBlank, kLayoutInk, kBlank}},
        {"layout shown, light", 0, 1, ModeDesk, 0, Light, {kWorkInk, kWorkInk, kLayoutInk, kComp}},
        {"layout shown, layer", 0, 1, ModeDesk, 0, Layer, {kWorkInk, kWorkInk, kLayoutInk, kComp}},
        {"layout shown alone", 0, 1, ModeDesk, 0, None, {kWorkInk, kWorkInk, kLayoutInk, kBlank}},
        {"layout hidden, light", 0, 0, ModeDesk, 0, Light, {kWorkInk, kWorkInk, kBlank, kComp}},
        {"layout hidden, layer", 0, 0, ModeDesk, 0, Layer, {kWorkInk, kWorkInk, kBlank, kComp}},
        {"work sheet alone", 0, 0, ModeDesk, 0, None, {kWorkInk, kWorkInk, kBlank, kBlank}},
        {"editing outside the desk",
         1,
         0,
         ModePlayback,
         1,
         None,
         {kLayoutInk, kBlank, kLayoutInk, kBlank}},
        {"editing outside the desk, light",
         1,
         0,
         ModePlayback,
         1,
         Light,
         {kWorkInk, kWorkInk, kBlank, kComp}},
    };
    for (const Case& c : cases) {
        app->document.setEditLayout(c.editLayout);
        app->document.setShowLayout(c.showLayout);
        app->screenMode = c.screenMode;
        app->settings.lightOptions[4] = c.showUnderLayout;
        app->lightTable.on = c.composite == Light;
        app->document.layer(1).visible = c.composite == Layer;
        invalidateCaches();
        repaint();
        Shown want = c.want;
        const uint8_t ink = c.composite == Light ? lightInk() : layerInk();
        for (uint8_t* v : {&want.a, &want.b, &want.l, &want.n})
            if (*v == kComp) *v = ink;
        expectShown(want, canvasPixel(kAx, kAy), canvasPixel(kBx, kBy), canvasPixel(kLx, kLy),
                    canvasPixel(kNx, kNy), c.what);
        // A plain copy writes blank too: no junk survives anywhere on the canvas.
        EXPECT_EQ(kBlankPixel, canvasPixel(0, 0)) << c.what;
        EXPECT_EQ(kBlankPixel, canvasPixel(kFrameWidth - 1, kFrameHeight - 1)) << c.what;
    }
}

// Under inverse display the light table uses its inverse tables.
TEST_F(RendererTest, InverseDisplayUsesInverseLightTables) {
    app->lightTable.preset.inverseFade[2] = 1.0f;
    const float fades[kLayerCount] = {kLayerFade, kLayerFade, kLayerFade,
                                      kLayerFade, kLayerFade, kLayerFade};
    buildLightTables(app->lightTable.tables, app->lightTable.preset, fades);
    app->lightTable.on = 1;
    app->view.setInverseDisplay(1);
    repaint();
    EXPECT_EQ(app->lightTable.tables.lightLutInverse[2][kNeighbourInk], canvasPixel(kNx, kNy));
    EXPECT_NE(lightInk(), canvasPixel(kNx, kNy));
}

TEST_F(RendererTest, PresentationPlaybackDrawsEightPixelsLeft) {
    for (int32_t mode : {5, 6, 9}) {
        app->playback.setMode(mode);
        repaint();
        const int originX = mode >= 6 ? 40 : 48;
        EXPECT_EQ(kWorkInk, screenPixel(originX + kBx, kCanvasY + kBy)) << mode;
        EXPECT_EQ(kBlankPixel, screenPixel(originX, kCanvasY)) << mode;
        EXPECT_EQ(kScreenJunk, screenPixel(originX - 1, kCanvasY)) << mode;
        EXPECT_EQ(kScreenJunk, screenPixel(originX + kFrameWidth, kCanvasY)) << mode;
    }
}

// Only the rectangle is drawn, clipped to the canvas: a rectangle reaching past the canvas
// never writes beside it.
TEST_F(RendererTest, RectanglesAreClippedToTheCanvas) {
    fillScreen(kScreenJunk);
    app->renderCanvas(kBx, kBy, 1, 1);
    EXPECT_EQ(kWorkInk, canvasPixel(kBx, kBy));
    EXPECT_EQ(kScreenJunk, canvasPixel(kAx, kAy));
    EXPECT_EQ(kScreenJunk, canvasPixel(kBx, kBy + 1));

    app->renderCanvas(-20, -20, 40, 40);
    app->renderCanvas(kFrameWidth - 10, kFrameHeight - 10, 100, 100);
    EXPECT_EQ(kBlankPixel, canvasPixel(0, 0));
    EXPECT_EQ(kBlankPixel, canvasPixel(kFrameWidth - 1, kFrameHeight - 1));
    EXPECT_EQ(kScreenJunk, screenPixel(kCanvasX - 1, kCanvasY));
    EXPECT_EQ(kScreenJunk, screenPixel(kCanvasX, kCanvasY - 1));
    EXPECT_EQ(kScreenJunk, screenPixel(kCanvasX + kFrameWidth, kCanvasY + kFrameHeight - 1));
    EXPECT_EQ(kScreenJunk, screenPixel(kCanvasX + kFrameWidth - 1, kCanvasY + kFrameHeight));

    app->renderCanvas(kFrameWidth, 0, 10, 10);  // wholly beside the canvas
    app->renderCanvas(0, 0, 0, 10);
    EXPECT_EQ(kScreenJunk, screenPixel(kCanvasX + kFrameWidth, kCanvasY));
}

// The composite is laid again exactly when what it is laid from changes: repaints with the
// same sources blit the one kept (a pixel planted in it stays), and a neighbour stored anew, a
// change of the current frame, of the range, of the light options, of the tables or of the
// display's inverse each lay it anew, with the neighbours as they are now.
TEST_F(RendererTest, CompositeLaidAgainWhenWhatItShowsChanged) {
    LayerRecord& layer = app->document.layer(0);
    appendFrame(layer, {{kBx, kBy}}, kNeighbourInk);  // frame 2
    for (int32_t& option : app->settings.lightOptions) option = 0;
    app->lightTable.on = 1;
    repaint();
    EXPECT_EQ(CompositeKind::Light, app->render.composed.kind);
    EXPECT_EQ(lightInk(), canvasPixel(kNx, kNy));
    constexpr int kPlanted = 7;
    auto plant = [this] { app->render.composite[kLy * kFrameWidth + kLx] = kPlanted; };
    auto laidAgain = [this] {
        repaint();
        return canvasPixel(kLx, kLy) != kPlanted;
    };
    plant();
    EXPECT_FALSE(laidAgain()) << "the same sources";

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the neighbour stored anew",
         [&] {
             storeFrame(layer, 1, {{kNx, kNy}}, kNeighbourInk);
         }},
        {"the current frame", [&] { app->document.setCurrentFrame(1); }},
        {"back", [&] { app->document.setCurrentFrame(0); }},
        {"the range", [&] { layer.rangeEnd = 0; }},
        {"wrapping in the range", [&] { app->settings.lightOptions[1] = 1; }},
        {"the tables rebuilt", [&] { app->buildLightTables(); }},
        {"inverse display", [&] { app->view.setInverseDisplay(1); }},
    };
    for (const auto& c : changes) {
        plant();
        c.change();
        EXPECT_TRUE(laidAgain()) << c.what;
    }
    // Frame 1 as now stored, under the current frame 0.
    app->view.setInverseDisplay(0);
    app->settings.lightOptions[1] = 0;
    layer.rangeEnd = layer.last;
    repaint();
    EXPECT_EQ(lightInk(), canvasPixel(kNx, kNy));
    EXPECT_EQ(kBlankPixel, canvasPixel(kLx, kLy));
}

// A composite laid anew for part of the canvas leaves the rest showing the one before: the
// whole canvas is queued for repaint.
TEST_F(RendererTest, CompositeLaidForPartOfTheCanvasQueuesTheRest) {
    app->lightTable.on = 1;
    repaint();
    app->clearDirtyRects();
    storeFrame(app->document.layer(0), 1, {{kLx, kLy}}, kNeighbourInk);
    app->drawBackground(0, 0, 16, 16);
    EXPECT_EQ(kFrameWidth, app->dirtyRect(0, 0).w);
    EXPECT_EQ(kFrameHeight, app->dirtyRect(1, 0).h);
}

// The two composites share one buffer: each is laid when it comes into use.
TEST_F(RendererTest, CompositesShareTheirBuffer) {
    app->document.layer(1).visible = 1;
    repaint();
    EXPECT_EQ(CompositeKind::Layers, app->render.composed.kind);
    EXPECT_EQ(layerInk(), canvasPixel(kNx, kNy));

    app->lightTable.on = 1;
    repaint();
    EXPECT_EQ(CompositeKind::Light, app->render.composed.kind);
    EXPECT_EQ(lightInk(), canvasPixel(kNx, kNy));

    app->lightTable.on = 0;
    repaint();
    EXPECT_EQ(CompositeKind::Layers, app->render.composed.kind);
    EXPECT_EQ(layerInk(), canvasPixel(kNx, kNy));
}

// After a step that built a composite, the frames a step either way would bring into view are
// read ahead, once: the next frame's composite then reads nothing and shows them.
TEST_F(RendererTest, FramesAStepAwayAreReadAheadOnce) {
    appendFrame(app->document.layer(0), {{kLx, kLy}}, kNeighbourInk);  // frame 2
    app->lightTable.on = 1;
    repaint();
    const uint64_t built = app->render.inkBlocks.reads();
    stepOnce();
    EXPECT_FALSE(app->render.readAheadDue);
    EXPECT_EQ(built + 1, app->render.inkBlocks.reads())
        << "frame 2, which the next frame's slot shows";
    app->readCompositesAhead();
    EXPECT_EQ(built + 1, app->render.inkBlocks.reads()) << "read again without a new composite";
    app->document.setCurrentFrame(1);
    repaint();
    EXPECT_EQ(built + 1, app->render.inkBlocks.reads());
    EXPECT_EQ(lightInk(), canvasPixel(kLx, kLy));

    // The other layers: layer 1's frame 1 is read ahead from its frame 0.
    app->lightTable.on = 0;
    app->document.setCurrentFrame(0);
    app->document.layer(1).visible = 1;
    appendFrame(app->document.layer(1), {{kLx, kLy}}, kNeighbourInk);
    repaint();
    EXPECT_TRUE(app->render.readAheadDue);
    const uint64_t layered = app->render.inkBlocks.reads();
    app->readCompositesAhead();
    EXPECT_EQ(layered + 1, app->render.inkBlocks.reads());
    app->document.setCurrentFrame(1);
    repaint();
    EXPECT_EQ(layered + 1, app->render.inkBlocks.reads());
    EXPECT_EQ(layerInk(), canvasPixel(kLx, kLy));
}

}  // namespace

namespace {

// Another layer's frame shown again after it was drawn on, or tinted red, shows as it is now,
// not as the composite last laid it.
TEST_F(RendererTest, AnotherLayerShowsItsFrameAsItIsNow) {
    app->document.layer(1).visible = 1;
    repaint();
    EXPECT_EQ(layerInk(), canvasPixel(kNx, kNy));

    storeFrame(app->document.layer(1), 0, {{kLx, kLy}}, kNeighbourInk);
    invalidateCaches();
    repaint();
    EXPECT_EQ(kBlankPixel, canvasPixel(kNx, kNy));
    EXPECT_EQ(layerInk(), canvasPixel(kLx, kLy));

    app->document.layer(1).redTint = 1;
    invalidateCaches();
    repaint();
    EXPECT_EQ(app->lightTable.tables.layerLutRed[1][kNeighbourInk], canvasPixel(kLx, kLy));
    EXPECT_NE(layerInk(), app->lightTable.tables.layerLutRed[1][kNeighbourInk]);
}

}  // namespace
