#include <cstring>
#include <new>

#include "app/application.h"

// Undo keeps whole-sheet snapshots of the work sheet (or of the layout sheet) on two lists,
// newest first. The undo list is held to undoBudget bytes by pushing out its oldest records;
// the redo list is not counted.

namespace {

// A record holding a copy of sheet, or null when memory ran out.
UndoRecord* makeRecord(int32_t kind, int32_t frame, int32_t frame2, int32_t layer,
                       const uint8_t* sheet) {
    UndoRecord* record = new (std::nothrow) UndoRecord();
    if (record == nullptr) return nullptr;
    record->snapshot = new (std::nothrow) uint8_t[kUndoSnapshotBytes];
    if (record->snapshot == nullptr) {
        delete record;
        return nullptr;
    }
    std::memcpy(record->snapshot, sheet, kUndoSnapshotBytes);
    record->kind = kind;
    record->frame = frame;
    record->frame2 = frame2;
    record->layer = layer;
    record->size = kUndoSnapshotBytes;
    record->next = nullptr;
    return record;
}

void releaseRecord(UndoRecord* record) {
    delete[] record->snapshot;
    delete record;
}

void releaseList(UndoRecord*& list) {
    while (list != nullptr) {
        UndoRecord* next = list->next;
        releaseRecord(list);
        list = next;
    }
}

}  // namespace

void Application::pushUndo(int32_t frame, int32_t frame2, bool clearRedo, bool layout) {
    if (clearRedo) releaseList(undoHistory.redoList);
    // Push out the oldest records until the new snapshot fits; with nothing left to push out
    // (a budget below one snapshot) nothing is recorded.
    while (undoHistory.bytes + kUndoSnapshotBytes > undoHistory.budget) {
        if (undoHistory.undoList == nullptr) return;
        UndoRecord** oldest = &undoHistory.undoList;
        while ((*oldest)->next != nullptr) oldest = &(*oldest)->next;
        undoHistory.bytes -= (*oldest)->size;
        if (undoHistory.bytes < 0) undoHistory.bytes = 0;
        releaseRecord(*oldest);
        *oldest = nullptr;
    }
    UndoRecord* record =
        makeRecord(layout ? kUndoKindLayout : kUndoKindFrame, frame, frame2,
                   document.currentLayer(), layout ? document.layoutSheet() : document.workFrame());
    if (record == nullptr) return;
    record->next = undoHistory.undoList;
    undoHistory.undoList = record;
    undoHistory.bytes += record->size;
}

void Application::snapshotForUndo() {
    pushUndo(static_cast<int32_t>(document.currentFrame()),
             static_cast<int32_t>(document.currentFrame()), true, document.editLayout() != 0);
}

void Application::pushRedo(int32_t frame, int32_t frame2, bool layout) {
    UndoRecord* record =
        makeRecord(layout ? kUndoKindLayout : kUndoKindFrame, frame, frame2,
                   document.currentLayer(), layout ? document.layoutSheet() : document.workFrame());
    if (record == nullptr) return;
    record->next = undoHistory.redoList;
    undoHistory.redoList = record;
}

void Application::clearUndoHistory() {
    releaseList(undoHistory.undoList);
    releaseList(undoHistory.redoList);
    undoHistory.bytes = 0;
}

// Undo and redo are one walk over two lists: the head record of `from` is applied, and the sheet
// it replaces is saved on the other list (pushRedo for undo; pushUndo, under the budget, for
// redo).
//
// A frame record applies only on its own layer and frame with the drawing sheet in view; when
// that is not so, the press brings it into view (leaving the layout, switching to the record's
// layer, showing its frame) and the record stays for the next press. A layout record likewise
// first enters the layout sheet. A frame record whose frame no longer exists in its layer can
// never apply; it is dropped so that it does not block the records behind it.
void Application::undo() { stepHistory(undoHistory.undoList, HistoryUndo); }
void Application::redo() { stepHistory(undoHistory.redoList, HistoryRedo); }

void Application::stepHistory(UndoRecord*& from, HistoryDirection direction) {
    const bool isUndo = direction == HistoryUndo;
    UndoRecord* r = from;
    if (r == nullptr || (r->kind != kUndoKindFrame && r->kind != kUndoKindLayout)) return;
    auto takeHead = [&] {
        from = r->next;
        if (isUndo) {
            undoHistory.bytes -= r->size;
            if (undoHistory.bytes < 0) undoHistory.bytes = 0;
        }
        releaseRecord(r);
    };
    auto redrawCanvasAlone = [&] {
        clearDirtyRects();
        redrawCanvas();
    };
    const int32_t here = static_cast<int32_t>(document.currentFrame());

    if (r->kind == kUndoKindFrame) {
        bool layerValid = r->layer >= 0 && r->layer < kLayerCount;
        if (!layerValid || r->frame < static_cast<int32_t>(document.layer(r->layer).first) ||
            r->frame > static_cast<int32_t>(document.layer(r->layer).last)) {
            takeHead();
            return;
        }
        if (r->layer != document.currentLayer() || r->frame != here || document.editLayout() != 0) {
            document.commitFrame();
            if (document.editLayout() != 0) executeCommand(CmdToggleEditLayout);
            // Switched after the commit, so the old layer's frame is stored; showFrame then
            // decodes the record's frame of its own layer, even at the same index.
            if (r->layer != document.currentLayer()) document.setCurrentLayer(r->layer);
            showFrame(static_cast<uint32_t>(r->frame));
            return;
        }
        if (isUndo)
            pushRedo(here, here, false);
        else
            pushUndo(here, here, false, false);
        std::memcpy(document.workFrame(), r->snapshot, kFrameBytes);
        // The restored sheet is stored at once; a clone gets its own buffers first.
        document.setFrameDirty(1);
        document.commitFrame();
        document.layer().thumbnail[document.currentFrame()]->decode(document.liveThumbnail(),
                                                                    kThumbBytes);
        document.workSheetReplaced();
        redrawCanvasAlone();
        takeHead();
        return;
    }

    // The layout sheet.
    if (document.editLayout() == 0) {
        document.commitFrame();
        executeCommand(CmdToggleEditLayout);
        return;
    }
    if (isUndo)
        pushRedo(here, here, true);
    else
        pushUndo(here, here, false, true);
    std::memcpy(document.layoutSheet(), r->snapshot, kFrameBytes);
    redrawCanvasAlone();
    takeHead();
}
