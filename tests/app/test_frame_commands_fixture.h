#pragma once
// Frame-command tests on a whole Application. A layer is written as a pattern, one character a
// frame: 'A'..'Z' an original holding mark 1..26, '_' a blank original, '.' a clone. A mark is
// one dark 16 x 16 box; mark n lies at box (n % 45, n / 45), so a frame shows which drawing it
// holds and its thumbnail shows the box too.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/thumbnail.h"
#include "tests/app/app_fixture.h"

class FrameCommandsTest : public AppFixture {
protected:
    static constexpr int kNoMark = -1;  // several boxes: not a drawing the test made

    static void drawMark(uint8_t* sheet, int mark, uint8_t ink = 0x40) {
        std::memset(sheet, kBlankPixel, kFrameBytes);
        if (mark <= 0) return;
        const int x0 = (mark % kThumbWidth) * kThumbBox;
        const int y0 = (mark / kThumbWidth) * kThumbBox;
        for (int y = y0; y < y0 + kThumbBox; ++y)
            std::memset(sheet + y * kFrameWidth + x0, ink, kThumbBox);
    }

    // The mark a sheet holds: 0 for a blank sheet, kNoMark for anything else.
    static int readMark(const uint8_t* sheet) {
        int found = 0;
        for (int n = 1; n < kThumbBytes; ++n) {
            const uint8_t p =
                sheet[(n / kThumbWidth) * kThumbBox * kFrameWidth + (n % kThumbWidth) * kThumbBox];
            if (p == kBlankPixel) continue;
            if (found != 0) return kNoMark;
            found = n;
        }
        return found;
    }

    int storedMark(int layerIndex, uint32_t frame) {
        std::vector<uint8_t> sheet(kFrameBytes);
        app->document.layer(layerIndex).drawing[frame]->decode(sheet.data(), kFrameBytes);
        return readMark(sheet.data());
    }

    // Replaces a layer by the pattern; the range covers the layer, the current frame is 0.
    void setLayer(const std::string& pattern, int layerIndex = 0) {
        ASSERT_FALSE(pattern.empty());
        ASSERT_NE('.', pattern[0]);
        LayerRecord& l = app->document.layer(layerIndex);
        app->document.freeLayerFrames(l);
        std::vector<uint8_t> sheet(kFrameBytes);
        uint8_t thumb[kThumbBytes];
        for (uint32_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '.') {
                l.cloneFlag[i] = 1;
                l.drawing[i] = l.drawing[i - 1];
                l.thumbnail[i] = l.thumbnail[i - 1];
                continue;
            }
            drawMark(sheet.data(), pattern[i] == '_' ? 0 : pattern[i] - 'A' + 1);
            reduceToThumbnail(sheet.data(), thumb);
            l.cloneFlag[i] = 0;
            l.drawing[i] = new FrameBuffer();
            l.drawing[i]->encode(sheet.data(), kFrameBytes);
            l.thumbnail[i] = new FrameBuffer();
            l.thumbnail[i]->encode(thumb, kThumbBytes);
        }
        l.first = l.rangeStart = 0;
        l.last = l.rangeEnd = static_cast<uint32_t>(pattern.size() - 1);
        if (layerIndex == app->document.currentLayer()) {
            app->document.setCurrentFrame(0);
            app->document.setFrameDirty(0);
            l.drawing[0]->decode(app->document.workFrame(), kFrameBytes);
            l.thumbnail[0]->decode(app->document.liveThumbnail(), kThumbBytes);
        }
    }

    // The layer in pattern form as its stored frames show it; '#' a mark above 26, '?' a frame
    // that holds no single mark.
    std::string describe(int layerIndex = 0) {
        const LayerRecord& l = app->document.layer(layerIndex);
        std::string out;
        for (uint32_t i = l.first; i <= l.last; ++i) {
            if (l.cloneFlag[i] != 0) {
                out += '.';
                continue;
            }
            const int mark = storedMark(layerIndex, i);
            out += mark == 0         ? '_'
                   : mark == kNoMark ? '?'
                   : mark <= 26      ? static_cast<char>('A' + mark - 1)
                                     : '#';
        }
        return out;
    }

    // Strokes on the current frame, not yet committed: the work sheet becomes mark's drawing.
    void drawOnCurrent(int mark) {
        drawMark(app->document.workFrame(), mark);
        app->document.setFrameDirty(1);
    }

    void setRange(uint32_t start, uint32_t end) {
        app->document.layer().rangeStart = start;
        app->document.layer().rangeEnd = end;
    }

    // Runs a started job to its end through the step, at most `limit` steps; the steps taken.
    int runJob(int limit = 20000) {
        int steps = 0;
        while (app->screenMode == ModeProgressJob && steps < limit) {
            stepOnce();
            ++steps;
        }
        return steps;
    }

    // The clone model: the first frame is an original; no slot in first..last is null; a
    // clone's buffers are its nearest original's; no two originals share a buffer (nothing
    // is released twice); an original's stored thumbnail is its drawing's.
    ::testing::AssertionResult cloneModelHolds(int layerIndex = 0) {
        const LayerRecord& l = app->document.layer(layerIndex);
        if (l.cloneFlag[l.first] != 0)
            return ::testing::AssertionFailure() << "the first frame is a clone";
        if (l.rangeStart > l.rangeEnd || l.rangeEnd > l.last)
            return ::testing::AssertionFailure()
                   << "range " << l.rangeStart << ".." << l.rangeEnd << " of " << l.last;
        std::set<const FrameBuffer*> owned;
        uint32_t original = l.first;
        std::vector<uint8_t> sheet(kFrameBytes);
        uint8_t thumb[kThumbBytes], expected[kThumbBytes];
        for (uint32_t i = l.first; i <= l.last; ++i) {
            if (l.drawing[i] == nullptr || l.thumbnail[i] == nullptr)
                return ::testing::AssertionFailure() << "frame " << i << " has no buffers";
            if (l.cloneFlag[i] != 0) {
                if (l.drawing[i] != l.drawing[original] || l.thumbnail[i] != l.thumbnail[original])
                    return ::testing::AssertionFailure()
                           << "clone " << i << " does not share frame " << original;
                continue;
            }
            original = i;
            if (!owned.insert(l.drawing[i]).second || !owned.insert(l.thumbnail[i]).second)
                return ::testing::AssertionFailure() << "original " << i << " shares a buffer";
            l.drawing[i]->decode(sheet.data(), kFrameBytes);
            reduceToThumbnail(sheet.data(), expected);
            std::memset(thumb, 0, sizeof thumb);
            l.thumbnail[i]->decode(thumb, kThumbBytes);
            if (std::memcmp(thumb, expected, kThumbBytes) != 0)
                return ::testing::AssertionFailure()
                       << "the thumbnail of frame " << i << " is not its drawing's";
        }
        return ::testing::AssertionSuccess();
    }
};
