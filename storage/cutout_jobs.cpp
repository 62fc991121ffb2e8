#include "storage/cutout_jobs.h"

#include "app/application.h"

void holdLoadedCutout(Application& app, LoadedCutout& cutout) {
    const CutoutHeader& h = cutout.header;
    app.freeCutout();
    for (uint32_t k = 0; k < h.frameCount; ++k) {
        app.cutoutFrames[k] = cutout.frames[k].release();
        // The picture is width x height, whatever size a chunk read assumes.
        app.cutoutFrames[k]->rawSize = static_cast<int32_t>(h.width * h.height);
    }
    app.cutoutFrameCount = h.frameCount;
    app.cutoutWidth = h.width;
    app.cutoutHeight = h.height;
    app.sourceGrabHandle = CutoutPoint{h.handleX, h.handleY};
    app.grabHandle = app.sourceGrabHandle;
    if (h.hasFlipMode) app.cutoutFlipMode = h.flipMode;
    app.cutoutFrame = 0;
    app.transformedValid = 0;
    app.toolState = ToolCutoutHeld;
    app.clearDirtyRects();
    app.redrawCanvas();
}

bool CutoutLoadJob::start(const char* path) {
    if (!open(path)) return false;
    const CutoutFault fault = reader_.begin(*stream_);
    if (fault != CutoutFault::None) return failWith(fault), false;
    return true;
}

CutoutLoadJob::Status CutoutLoadJob::step(Application& app) {
    const Status read = readSlice(1);
    if (read != Status::Done) return read;
    LoadedCutout cutout = takeLoaded();
    holdLoadedCutout(app, cutout);
    return Status::Done;
}

bool CutoutSaveJob::start(Application& app, const char* path) {
    cancel();
    CutoutView view;
    view.frameCount = app.cutoutFrameCount;
    view.handleX = app.sourceGrabHandle.x;
    view.handleY = app.sourceGrabHandle.y;
    view.width = app.cutoutWidth;
    view.height = app.cutoutHeight;
    view.flipMode = app.cutoutFlipMode;
    view.frames = app.cutoutFrames;
    count_ = view.frameCount;
    if (cutoutFileLength(view) == 0 || !file_.open(path)) return false;
    if (!writer_.begin(file_, view)) {
        file_.abandon();
        return false;
    }
    return true;
}

CutoutSaveJob::Status CutoutSaveJob::step(Application& app) {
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
    if (!file_.commit()) return Status::Failed;
    app.cutoutFrame = 0;
    app.clearDirtyRects();
    app.redrawCanvas();
    return Status::Done;
}

void CutoutSaveJob::cancel() { file_.abandon(); }
