#include "storage/animation_loading.h"

#include <cstring>

#include "app/application.h"
#include "platform/screen.h"

namespace {

// The file name with its extension, after the last separator of either kind.
const char* fileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

}  // namespace

bool putAnimationIntoLayer(Application& app, LoadedAnimation& animation, LoadMode mode,
                           const char* path) {
    LayerRecord& layer = app.document.layer();
    const AnimationHeader& h = animation.header;
    const uint32_t n = h.frameCount();
    if (animation.drawings.size() != n || animation.thumbnails.size() != n || !animation.layout)
        return false;
    if (mode == LoadMode::Append && static_cast<uint64_t>(layer.last) + n >= kAnimationMaxFrames)
        return false;

    if (mode == LoadMode::Replace) {
        // The layer's frames go, the sheet in progress with them: it is not written back.
        app.document.setFrameDirty(0);
        app.document.freeLayerFrames(layer);
        for (uint32_t i = 0; i < kAnimationMaxFrames; ++i) layer.cloneFlag[i] = 0;
        app.playback.setFramesPerSecond(h.framesPerSecond);
        layer.first = h.first;
        layer.last = h.last;
        layer.rangeStart = h.rangeStart;
        layer.rangeEnd = h.rangeEnd;
        std::memset(app.document.layoutSheet(), kBlankPixel, sizeof app.document.layoutSheet());
        animation.layout->decode(app.document.layoutSheet(), kFrameBytes);
        for (uint32_t k = 0; k < n; ++k) {
            layer.drawing[h.first + k] = animation.drawings[k].release();
            layer.thumbnail[h.first + k] = animation.thumbnails[k].release();
        }
        app.document.setCurrentFrame(h.first);
        // Save writes back to the file that was loaded, when the file was read as it is. A file
        // that loading converted (old width, another frame size, a rate out of range) would be
        // replaced by its reduced copy: the next Save asks for a name instead.
        if (h.convertsOnLoad()) {
            app.files.hasFileName = 0;
            app.files.filePath[0] = '\0';
        } else {
            app.files.hasFileName = 1;
            std::snprintf(app.files.filePath, sizeof app.files.filePath, "%s", path);
        }
        std::snprintf(app.files.animationName, sizeof app.files.animationName, "%s",
                      fileNameOf(path));
        g_screen.setCaption(app.files.animationName);
    } else {
        // The document stays the one it was, under its own name: only its frames grow.
        const uint32_t base = layer.last + 1;
        for (uint32_t k = 0; k < n; ++k) {
            layer.drawing[base + k] = animation.drawings[k].release();
            layer.thumbnail[base + k] = animation.thumbnails[k].release();
            layer.cloneFlag[base + k] = 0;
        }
        layer.last += n;
    }

    if (app.document.frameDirty() == 0) {
        layer.drawing[app.document.currentFrame()]->decode(app.document.workFrame(), kFrameBytes);
        layer.thumbnail[app.document.currentFrame()]->decode(app.document.liveThumbnail(),
                                                             kThumbBytes);
        app.document.workSheetReplaced();
    }
    app.clearUndoHistory();
    app.clearDirtyRects();
    app.redrawCanvas();
    return true;
}

bool AnimationLoadJob::start(Application& app, const char* path, LoadMode mode, FrameFit fit) {
    mode_ = mode;
    if (path == nullptr) return failWith(AnimationFault::CannotOpen), false;
    if (std::strlen(path) >= sizeof path_) return failWith(AnimationFault::PathTooLong), false;
    std::snprintf(path_, sizeof path_, "%s", path);
    if (!open(path)) return false;
    // Each load fills slabs of its own; those of the load before stay while its frames do.
    slabs_.reset(new host::PackedSlabs());
    AnimationFault fault = reader_.begin(*stream_, fit, slabs_.get());
    if (fault == AnimationFault::None && mode == LoadMode::Append &&
        static_cast<uint64_t>(app.document.layer().last) + reader_.header().frameCount() >=
            kAnimationMaxFrames)
        fault = AnimationFault::NoRoom;
    if (fault != AnimationFault::None) return failWith(fault), false;
    framesPerTick_ = nextFramesPerTick(reader_.header().frameCount(), framesPerTick_);
    const AnimationHeader& h = reader_.header();
    if (h.width != kFrameWidth || h.height != kFrameHeight)
        framesPerTick_ = fit == FrameFit::CropOrCentre ? 4 : 1;
    return true;
}

AnimationLoadJob::Status AnimationLoadJob::step(Application& app, const TimeSlice& slice) {
    const Status read = readFor(framesPerTick_, slice);
    if (read != Status::Done) return read;
    LoadedAnimation animation = takeLoaded();
    slabs_.reset();
    if (!putAnimationIntoLayer(app, animation, mode_, path_))
        return failWith(AnimationFault::NoRoom);
    return Status::Done;
}
