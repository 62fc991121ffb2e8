// Times pen to pixel on the program's window, for bench/pen_to_pixel.sh:
//   pen_timer <window> [strokes (default 5)] [motions per stroke (default 60)]
// Each stroke presses the left button on a row of the canvas through the X server's test
// extension (as a mouse would), then moves the pointer along the row in steps of 10 pixels,
// one motion every 8 ms (a mouse's 125 Hz report rate). For each motion it measures the time
// from sending the motion to the moment the pixel under the pointer darkens on the X server,
// reading the row back every quarter millisecond as it goes. The rows are far enough apart,
// and the steps long enough, that no motion's pixel is inked by the segment to another.
// Prints each stroke's median and worst and then all motions' together:
//   stroke 1: 60 motions, median 1.52 ms, worst 3.90 ms
//   pen to pixel: median 1.61 ms, worst 4.80 ms over 300 motions in 5 strokes
// A stroke during which the timer itself could not keep its pace (a motion sent a whole
// interval late: a busy machine held the timer back, so the stroke was not the one meant and
// the pixels it was waiting for were seen late) is drawn again on the next row, and said so with
// its figures. A motion whose pixel does not darken within a second fails the run (exit code 1),
// and so do strokes that run out of rows.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kMotionIntervalMs = 8.0;
constexpr int kStepPixels = 10;
constexpr int kFirstX = 80;    // window pixels; the canvas spans x 48..767
constexpr int kFirstRow = 60;  // and y 12..587
constexpr int kRowSpacing = 40;
constexpr int kRows = 12;  // rows 60..500
// A motion sent this late spoils its stroke.
constexpr double kLateMs = kMotionIntervalMs;
constexpr int kMaxMotions = (760 - kFirstX) / kStepPixels - 1;
constexpr double kGiveUpMs = 1000.0;
// The row is read back this often while a motion's pixel is awaited: finely enough for the
// figures, and seldom enough that the reads do not crowd the program out of the X server.
constexpr double kPollIntervalMs = 0.25;
// How much darker (red + green + blue) than before the stroke a pixel must get to count as
// inked: the pencil's lightest full-pressure ink is far darker than that.
constexpr int kDarkening = 60;

double nowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void sleepUntil(double ms) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(ms / 1000.0);
    ts.tv_nsec = static_cast<long>((ms - ts.tv_sec * 1000.0) * 1e6);
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

int brightness(XImage* image, int x) {
    const unsigned long p = XGetPixel(image, x, 0);
    auto channel = [p](unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<int>(((p >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
    };
    return channel(image->red_mask) + channel(image->green_mask) + channel(image->blue_mask);
}

// The brightness of the row's pixels x0 .. x0 + width - 1 as the X server shows them now;
// empty when the window cannot be read.
std::vector<int> readRow(Display* d, Window w, int x0, int y, int width) {
    std::vector<int> row;
    XImage* image = XGetImage(d, w, x0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (image == nullptr) return row;
    row.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = brightness(image, x);
    XDestroyImage(image);
    return row;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Motion {
    int x = 0;
    double sentMs = 0.0;
    double latencyMs = -1.0;  // negative until the pixel darkens
};

class PenTimer {
public:
    PenTimer(Display* d, Window w) : d_(d), w_(w) {
        Window child;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &originX_, &originY_, &child);
    }

    enum class Result { Timed, Late, Failed };

    // One stroke along the row y, giving its motions' latencies, and whether it kept its pace.
    Result stroke(int y, int motions, std::vector<double>* latencies) {
        const int lastX = kFirstX + motions * kStepPixels;
        const std::vector<int> before = readRow(d_, w_, kFirstX, y, lastX - kFirstX + 1);
        if (before.empty()) {
            std::fprintf(stderr, "pen_timer: the window cannot be read\n");
            return Result::Failed;
        }
        move(kFirstX, y);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XSync(d_, False);

        std::vector<Motion> sent;
        size_t firstPending = 0;
        bool late = false;
        bool failed = false;
        const double start = nowMs() + kMotionIntervalMs;
        for (int i = 0; i < motions && !failed; ++i) {
            const double due = start + i * kMotionIntervalMs;
            // Until the motion is due, look for the pixels of those already sent.
            while (!failed && nowMs() < due) {
                failed = !poll(sent, &firstPending, before, y);
                sleepUntil(firstPending == sent.size() ? due
                                                       : std::min(due, nowMs() + kPollIntervalMs));
            }
            Motion m;
            m.x = kFirstX + (i + 1) * kStepPixels;
            m.sentMs = nowMs();
            late = late || m.sentMs > due + kLateMs;
            move(m.x, y);
            XFlush(d_);
            sent.push_back(m);
        }
        while (!failed && firstPending < sent.size()) {
            failed = !poll(sent, &firstPending, before, y);
            sleepUntil(nowMs() + kPollIntervalMs);
        }
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XSync(d_, False);
        if (failed) return Result::Failed;
        latencies->clear();
        for (const Motion& m : sent) latencies->push_back(m.latencyMs);
        return late ? Result::Late : Result::Timed;
    }

private:
    void move(int x, int y) {
        XTestFakeMotionEvent(d_, -1, originX_ + x, originY_ + y, CurrentTime);
    }

    // Reads the row under the motions still waiting and notes those whose pixel darkened;
    // false when one has waited too long.
    bool poll(std::vector<Motion>& sent, size_t* firstPending, const std::vector<int>& before,
              int y) {
        if (*firstPending == sent.size()) return true;
        const int x0 = sent[*firstPending].x;
        const int width = sent.back().x - x0 + 1;
        const std::vector<int> row = readRow(d_, w_, x0, y, width);
        const double now = nowMs();
        if (row.empty()) return false;
        for (size_t i = *firstPending; i < sent.size(); ++i) {
            Motion& m = sent[i];
            if (m.latencyMs >= 0.0) continue;
            if (row[static_cast<size_t>(m.x - x0)] <=
                before[static_cast<size_t>(m.x - kFirstX)] - kDarkening) {
                m.latencyMs = now - m.sentMs;
            } else if (now - m.sentMs > kGiveUpMs) {
                std::fprintf(stderr,
                             "pen_timer: the pixel at (%d, %d) did not darken within %.0f ms\n",
                             m.x, y, kGiveUpMs);
                return false;
            }
        }
        while (*firstPending < sent.size() && sent[*firstPending].latencyMs >= 0.0) ++*firstPending;
        return true;
    }

    Display* d_;
    Window w_;
    int originX_ = 0;
    int originY_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pen_timer <window> [strokes] [motions per stroke]\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int strokes = std::clamp(argc > 2 ? std::atoi(argv[2]) : 5, 1, kRows);
    const int motions = std::clamp(argc > 3 ? std::atoi(argv[3]) : 60, 1, kMaxMotions);
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "pen_timer: no display\n");
        return 2;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "pen_timer: the X server has no test extension\n");
        return 2;
    }
    PenTimer timer(d, window);
    std::vector<double> all;
    int row = 0;
    for (int s = 0; s < strokes; ++s) {
        std::vector<double> latencies;
        PenTimer::Result result = PenTimer::Result::Late;
        while (result == PenTimer::Result::Late) {
            if (row == kRows) {
                std::fprintf(stderr,
                             "pen_timer: no rows left; the machine kept holding the timer back\n");
                return 1;
            }
            result = timer.stroke(kFirstRow + row++ * kRowSpacing, motions, &latencies);
            if (result == PenTimer::Result::Failed) return 1;
            if (result == PenTimer::Result::Late) {
                std::printf(
                    "stroke %d: the timer was held back more than %.0f ms (median %.2f ms, "
                    "worst %.2f ms); drawn again\n",
                    s + 1, kLateMs, median(latencies),
                    *std::max_element(latencies.begin(), latencies.end()));
            }
        }
        std::printf("stroke %d: %zu motions, median %.2f ms, worst %.2f ms\n", s + 1,
                    latencies.size(), median(latencies),
                    *std::max_element(latencies.begin(), latencies.end()));
        all.insert(all.end(), latencies.begin(), latencies.end());
    }
    std::printf("pen to pixel: median %.2f ms, worst %.2f ms over %zu motions in %d strokes\n",
                median(all), *std::max_element(all.begin(), all.end()), all.size(), strokes);
    XCloseDisplay(d);
    return 0;
}
