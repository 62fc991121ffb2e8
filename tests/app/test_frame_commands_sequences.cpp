// Random sequences of frame commands on two layers, run through the dispatcher and the job
// steps, against a plain model of what each command does to the frames. After every command
// the clone model holds, and every frame shows the drawing the model says it shows: nothing
// drawn is lost and nothing is released twice (the sanitizer build checks the releases).

#include <random>

#include "tests/app/test_frame_commands_fixture.h"

namespace {

// Marks the model's clone slots. Marks start at 1 and 0 is a blank original, so -1 never collides
// with a stored mark.
constexpr int kClone = -1;

// One layer as the model sees it: per frame, kClone or the mark it owns (0 blank).
struct ModelLayer {
    // A fresh layer is one blank original, as setLayer("_") makes it, and both ranges start at
    // 0..0.
    std::vector<int> frames{0};
    uint32_t rangeStart = 0;
    uint32_t rangeEnd = 0;

    uint32_t last() const { return static_cast<uint32_t>(frames.size() - 1); }
    // Walks back to the nearest original. This needs frame 0 to be an original, or the unsigned
    // index would run past zero.
    int shown(uint32_t i) const {
        while (frames[i] == kClone) --i;
        return frames[i];
    }
    // The range as a copy shows it: its first frame owns what it shows.
    std::vector<int> rangeCopy() const {
        // Copies the slots rangeStart..rangeEnd. If the first copied slot is a clone, it becomes
        // an original owning what it showed, so {3, kClone, kClone} with range 1..2 copies as {3,
        // kClone}.
        std::vector<int> copy(frames.begin() + rangeStart, frames.begin() + rangeEnd + 1);
        copy[0] = shown(rangeStart);
        return copy;
    }
    // The frame after the range keeps its picture when the range changes.
    void ownFrameAfterRange() {
        // Only a clone right after the range changes: it takes the mark it showed, so {5, kClone}
        // with range 0..0 becomes {5, 5} before frame 0 is erased or cleared.
        if (rangeEnd < last() && frames[rangeEnd + 1] == kClone)
            frames[rangeEnd + 1] = shown(rangeEnd + 1);
    }
};

// Mirrors the app's state: which layer and frame are current, which mark the work sheet holds, and
// whether that sheet is uncommitted.
struct Model {
    ModelLayer layers[2];
    int layer = 0;
    uint32_t current = 0;
    int work = 0;  // the mark in the work sheet
    bool dirty = false;

    ModelLayer& l() { return layers[layer]; }
    // Called after a command that leaves or rewrites the frame. It stores the work sheet only if
    // strokes are pending, as the app does with a dirty frame.
    void commit() {
        if (dirty) l().frames[current] = work;
        dirty = false;
    }
    // Loads the current frame's picture into the work sheet, clones included.
    void show() { work = l().shown(current); }
    void insert(uint32_t at, const std::vector<int>& frames) {
        l().frames.insert(l().frames.begin() + at, frames.begin(), frames.end());
    }
};

class FrameSequenceTest : public FrameCommandsTest {
protected:
    // Gives the stored layer the same kClone-or-mark form as ModelLayer::frames, so the two
    // vectors compare directly.
    std::vector<int> storedLayer(int index) {
        const LayerRecord& layer = app->document.layer(index);
        std::vector<int> out;
        for (uint32_t i = layer.first; i <= layer.last; ++i)
            out.push_back(layer.cloneFlag[i] != 0 ? kClone : storedMark(index, i));
        return out;
    }

    // Runs one random command on the app and the model.
    void randomCommand(std::mt19937& random, Model& m, int& nextMark) {
        auto pick = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
        ModelLayer& l = m.l();
        LayerRecord& layer = app->document.layer();
        // Commands that grow the layer run only below 24 frames, which keeps the 150 steps short
        // and the layer bounded.
        const bool small = l.frames.size() < 24;
        const uint32_t len = l.rangeEnd - l.rangeStart + 1;
        // Sixteen cases. Cases 0 and 1 both draw, so new strokes come twice as often as any other
        // command.
        switch (pick(16)) {
            case 0:
            case 1: {  // strokes on the current frame, not stored yet
                // Every drawing gets a new mark, so a lost or duplicated drawing shows up as a
                // wrong number. readMark reads marks past 26 too.
                const int mark = nextMark++;
                drawOnCurrent(mark);
                m.work = mark;
                m.dirty = true;
                break;
            }
            case 2: {  // go to a frame
                const uint32_t frame = pick(l.last() + 1);
                // The goto command reads its target from the dialogs' last input, so the frame is
                // set there first.
                app->dialogs.lastInputFrame = static_cast<int32_t>(frame);
                app->executeCommand(CmdGotoLastInput);
                m.commit();
                m.current = frame;
                m.show();
                break;
            }
            case 3: {  // a new range
                const uint32_t a = pick(l.last() + 1), b = pick(l.last() + 1);
                l.rangeStart = layer.rangeStart = a < b ? a : b;
                l.rangeEnd = layer.rangeEnd = a < b ? b : a;
                break;
            }
            case 4:
                if (!small) break;
                app->executeCommand(CmdAddFrameCopy);
                m.commit();
                // The copy is an original owning the current picture. With range 2..4 and current
                // 3, the range becomes 2..5; with current 1 it becomes 3..5.
                m.insert(m.current + 1, {m.l().shown(m.current)});
                if (m.current < l.rangeStart) ++l.rangeStart;
                if (m.current <= l.rangeEnd) ++l.rangeEnd;
                ++m.current;
                break;
            case 5: {
                if (!small) break;
                const int32_t option = static_cast<int32_t>(pick(2));
                app->executeCommand(CmdAddBlankFrame, option);
                m.commit();
                // Option 1 skips the clones that follow the current frame, so the blank goes after
                // that frame's whole run.
                if (option == 1)
                    while (m.current < l.last() && l.frames[m.current + 1] == kClone) ++m.current;
                m.insert(m.current + 1, {0});
                if (m.current < l.rangeStart) ++l.rangeStart;
                if (m.current <= l.rangeEnd) ++l.rangeEnd;
                ++m.current;
                m.show();
                break;
            }
            case 6:
                app->executeCommand(CmdDeleteFrame, 0);
                // A one-frame layer is left as it is, and the model expects the app to change
                // nothing, not even to commit.
                if (l.frames.size() == 1) break;
                m.commit();
                // Erasing an original whose next frame is its clone hands that clone the mark.
                if (l.frames[m.current] != kClone && m.current < l.last() &&
                    l.frames[m.current + 1] == kClone)
                    l.frames[m.current + 1] = l.frames[m.current];
                l.frames.erase(l.frames.begin() + m.current);
                if (m.current < l.rangeStart) --l.rangeStart;
                // The rangeEnd != 0 test keeps the unsigned end from wrapping. The next line pulls
                // the start down if the range inverted.
                if (m.current <= l.rangeEnd && l.rangeEnd != 0) --l.rangeEnd;
                if (l.rangeEnd < l.rangeStart) l.rangeStart = l.rangeEnd;
                if (m.current > l.last()) --m.current;
                m.show();
                break;
            case 7: {
                app->executeCommand(CmdDeleteFrame, 1);
                if (l.frames.size() == 1) break;
                m.commit();
                // If the range is the whole layer, frame 0 stays, so the layer is never left
                // empty.
                const bool whole = l.rangeStart == 0 && l.rangeEnd == l.last();
                const uint32_t from = whole ? 1 : l.rangeStart;
                l.ownFrameAfterRange();
                l.frames.erase(l.frames.begin() + from, l.frames.begin() + l.rangeEnd + 1);
                // After the erase, current and both range ends are clamped to the new last frame.
                if (m.current > l.last()) m.current = l.last();
                if (l.rangeStart > l.last()) l.rangeStart = l.last();
                if (l.rangeEnd > l.last()) l.rangeEnd = l.last();
                m.show();
                break;
            }
            case 8:
                // Option 0 blanks the current frame and commits it at once.
                app->executeCommand(CmdClearMakingBlank, 0);
                m.work = 0;
                m.dirty = true;
                m.commit();
                break;
            case 9: {
                // Option 1 clears the range and option 2 clears the whole layer; every cleared
                // slot becomes a blank original.
                const int32_t option = static_cast<int32_t>(1 + pick(2));
                app->executeCommand(CmdClearMakingBlank, option);
                m.commit();
                const uint32_t from = option == 1 ? l.rangeStart : 0;
                const uint32_t to = option == 1 ? l.rangeEnd : l.last();
                if (option == 1) l.ownFrameAfterRange();
                for (uint32_t i = from; i <= to; ++i) l.frames[i] = 0;
                // The work sheet goes blank only if the current frame was cleared.
                if (from <= m.current && m.current <= to) m.work = 0;
                break;
            }
            case 10:
                app->executeCommand(CmdClearMakingClone);
                // Frame 0 and frames already clones are left alone. Otherwise the frame joins its
                // predecessor and any pending strokes are dropped.
                if (m.current == 0 || l.frames[m.current] == kClone) break;
                l.frames[m.current] = kClone;
                m.dirty = false;
                m.show();
                break;
            case 11: {
                if (!small || len > 8) break;
                const int32_t option = static_cast<int32_t>(pick(3));
                // Each frame of the range is followed by option + 1 clones.
                const uint32_t clones = static_cast<uint32_t>(option) + 1;
                app->executeCommand(CmdStretchRange, option);
                m.commit();
                // The layer is rebuilt: prefix, each range frame with its clones, then the suffix.
                // For example, range {A, B} with option 0 becomes {A, ., B, .}.
                std::vector<int> frames(l.frames.begin(), l.frames.begin() + l.rangeStart);
                for (uint32_t i = l.rangeStart; i <= l.rangeEnd; ++i) {
                    frames.push_back(l.frames[i]);
                    frames.insert(frames.end(), clones, kClone);
                }
                frames.insert(frames.end(), l.frames.begin() + l.rangeEnd + 1, l.frames.end());
                l.frames = frames;
                // A frame inside the range moves to where it lands after stretching. With range
                // start 2, current 3 and one clone each, current becomes 4.
                if (l.rangeStart <= m.current && m.current <= l.rangeEnd)
                    m.current = l.rangeStart + (m.current - l.rangeStart) * (clones + 1);
                else if (m.current > l.rangeEnd)
                    m.current += len * clones;
                l.rangeEnd += len * clones;
                m.show();
                break;
            }
            case 12: {
                if (!small || len > 10) break;
                app->executeCommand(CmdCycleRange);
                m.commit();
                // The cycle appends a copy of the range right after it, and the range grows to
                // cover both.
                const uint32_t after = l.rangeEnd;
                m.insert(after + 1, l.rangeCopy());
                l.rangeEnd += len;
                if (m.current > after) m.current += len;
                m.show();
                break;
            }
            case 13: {
                if (!small || len > 10) break;
                app->executeCommand(CmdCopyRangeToCurrent);
                m.commit();
                m.insert(m.current + 1, l.rangeCopy());
                // The copy goes in after the current frame. Range ends lying after the current
                // frame shift by len.
                if (l.rangeStart > m.current) l.rangeStart += len;
                if (l.rangeEnd > m.current) l.rangeEnd += len;
                m.show();
                break;
            }
            case 14: {
                const int index = static_cast<int>(pick(2));
                // The layer commands are consecutive ids. The model clamps the frame and range end
                // to the chosen layer's length.
                app->executeCommand(CmdSelectLayer0 + index);
                m.commit();
                m.layer = index;
                if (m.current > m.l().last()) m.current = m.l().last();
                if (m.l().rangeEnd > m.l().last()) m.l().rangeEnd = m.l().last();
                m.show();
                break;
            }
            case 15: {
                // The model takes where the step landed from the app, then loads that frame.
                const int id = pick(2) == 0 ? CmdStepForward : CmdStepBackSkippingClones;
                app->executeCommand(id);
                m.commit();
                // Where the step lands is the step tests' business; the model follows.
                m.current = app->document.currentFrame();
                m.show();
                break;
            }
        }
        // Finishes any progress job the command started, so the checks below see the result in
        // desk mode.
        runJob();
    }
};

TEST_F(FrameSequenceTest, RandomSequencesKeepTheCloneModelAndEveryDrawing) {
    // Four seeds, with 150 steps each, give repeatable random runs.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Both layers are reset first. Layer 0 is then set again after it is made current, because
        // setLayer loads the work sheet and live thumbnail only for the current layer.
        for (int n = 0; n < 2; ++n) setLayer("_", n);
        app->document.setCurrentLayer(0);
        setLayer("_", 0);
        Model m;
        int nextMark = 1;
        std::mt19937 random(seed);
        for (int step = 0; step < 150; ++step) {
            randomCommand(random, m, nextMark);
            ASSERT_EQ(ModeDesk, app->screenMode) << "step " << step;
            ASSERT_EQ(m.layer, app->document.currentLayer()) << "step " << step;
            ASSERT_EQ(m.current, app->document.currentFrame()) << "step " << step;
            ASSERT_EQ(m.l().rangeStart, app->document.layer().rangeStart) << "step " << step;
            ASSERT_EQ(m.l().rangeEnd, app->document.layer().rangeEnd) << "step " << step;
            ASSERT_EQ(m.dirty, app->document.frameDirty() != 0) << "step " << step;
            // Pending strokes are checked in the work sheet itself, since storedLayer sees only
            // committed frames.
            ASSERT_EQ(m.work, readMark(app->document.workFrame())) << "step " << step;
            for (int n = 0; n < 2; ++n) {
                // Both layers are checked at every step, so a command on one layer that damages
                // the other is caught.
                ASSERT_TRUE(cloneModelHolds(n)) << "layer " << n << ", step " << step;
                ASSERT_EQ(m.layers[n].frames, storedLayer(n)) << "layer " << n << ", step " << step;
            }
        }
    }
}

}  // namespace
