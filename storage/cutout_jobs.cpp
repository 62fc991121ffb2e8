/*
 * Moves a fully read cutout into the application and runs cutout loads and saves one frame per
 * step. The load job hands its frames to holdLoadedCutout only once its read reports Done. The
 * save job builds a view of the held cutout, writes it through a replacing file, and commits that
 * file only after the writer reports Done.
 */
#include "storage/cutout_jobs.h"

#include "app/application.h"

// The old cutout is freed before any frame is taken. Each frame is then released from the loaded
// cutout, whose pointers are left empty, and owned by the application.
void holdLoadedCutout(Application& app, LoadedCutout& cutout) {
    const CutoutHeader& h = cutout.header;
    app.freeCutout();
    for (uint32_t k = 0; k < h.frameCount; ++k) {
        app.cutout.frames[k] = cutout.frames[k].release();
        // The picture is width x height, whatever size a chunk read assumes.
        app.cutout.frames[k]->rawSize = static_cast<int32_t>(h.width * h.height);
    }
    app.cutout.frameCount = h.frameCount;
    app.cutout.width = h.width;
    app.cutout.height = h.height;
    app.cutout.sourceGrabHandle = CutoutPoint{h.handleX, h.handleY};
    app.cutout.grabHandle = app.cutout.sourceGrabHandle;
    // A file without a flip mode keeps the one the held cutout had.
    if (h.hasFlipMode) app.cutout.flipMode = h.flipMode;
    app.cutout.frame = 0;
    app.cutout.transformedValid = 0;
    app.tool.state = ToolCutoutHeld;
    app.clearDirtyRects();
    app.redrawCanvas();
}

bool CutoutLoadJob::start(const char* path) {
    if (!open(path)) return false;
    const CutoutFault fault = reader_.begin(*stream_);
    // The fault is recorded first, so the caller can read why start returned false.
    if (fault != CutoutFault::None) return failWith(fault), false;
    return true;
}

CutoutLoadJob::Status CutoutLoadJob::step(Application& app) {
    // One frame per call; Busy and Failed pass straight back without touching the held cutout.
    const Status read = readSlice(1);
    if (read != Status::Done) return read;
    LoadedCutout cutout = takeLoaded();
    holdLoadedCutout(app, cutout);
    return Status::Done;
}

bool CutoutSaveJob::start(Application& app, const char* path) {
    // A save still in progress is abandoned first, so its temporary file does not linger.
    cancel();
    CutoutView view;
    view.frameCount = app.cutout.frameCount;
    view.handleX = app.cutout.sourceGrabHandle.x;
    view.handleY = app.cutout.sourceGrabHandle.y;
    view.width = app.cutout.width;
    view.height = app.cutout.height;
    view.flipMode = app.cutout.flipMode;
    view.frames = app.cutout.frames;
    count_ = view.frameCount;
    // A zero file length means there is nothing to write, and the file is then never opened.
    if (cutoutFileLength(view) == 0 || !file_.open(path)) return false;
    if (!writer_.begin(file_, view)) {
        file_.abandon();
        return false;
    }
    return true;
}

CutoutSaveJob::Status CutoutSaveJob::step(Application& app) {
    // Without a successful start, or after a failure or cancel has closed the file, every step
    // reports Failed.
    if (!file_.isOpen()) return Status::Failed;
    switch (writer_.step(1)) {
        case CutoutWriter::Status::Busy:
            return Status::Busy;
        case CutoutWriter::Status::Failed:
            file_.abandon();
            return Status::Failed;
        case CutoutWriter::Status::Done:
            break;
    }
    // A commit that fails reports Failed before the cutout is rewound or the canvas redrawn.
    if (!file_.commit()) return Status::Failed;
    app.cutout.frame = 0;
    app.clearDirtyRects();
    app.redrawCanvas();
    return Status::Done;
}

void CutoutSaveJob::cancel() { file_.abandon(); }
