/*
 * Writes the current layer as an animation file: the work sheet is committed, the layer's numbers
 * and frame arrays are gathered into a view, and the view is written through a replacing file that
 * takes the target's place only on commit.
 */
#include "storage/animation_saving.h"

#include "app/application.h"
#include "formats/animation_file.h"
#include "platform/host/replacing_file.h"

bool saveAnimationFile(Application& app, const char* path, const char** reason) {
    app.document.commitFrame();
    const LayerRecord& layer = app.document.layer();
    AnimationLayerView view;
    view.framesPerSecond = app.playback.framesPerSecond();
    view.first = layer.first;
    view.last = layer.last;
    view.rangeStart = layer.rangeStart;
    view.rangeEnd = layer.rangeEnd;
    view.workFrame = app.document.workFrame();
    view.layoutSheet = app.document.layoutSheet();
    view.cloneFlags = layer.cloneFlag;
    view.drawings = layer.drawing;
    view.thumbnails = layer.thumbnail;

    host::ReplacingFile file;
    // A failed open skips the write and a failed write skips the commit; any failure abandons the
    // temporary file.
    const bool saved = file.open(path) && writeAnimation(file, view) && file.commit();
    if (!saved) {
        file.abandon();
        if (reason != nullptr) *reason = host::describeSaveFault(file.fault());
    }
    return saved;
}
