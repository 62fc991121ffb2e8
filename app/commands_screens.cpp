// The commands that leave the desk: the file commands open the file requester with a purpose,
// Save writes the animation back as a progress job, and About, Setup, Light Setup and BoardArea
// enter their screens. The full screens save the zoom view and reset it to the whole screen;
// the step restores it when they end.

#include <cstdio>

#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "engine/command_table.h"
#include "platform/keyboard.h"

// The stored frame is what loaders and savers read: a changed original is encoded first. A
// clone current frame stays a clone, so a file command never turns it into an original.
void Application::commitForFileCommand() {
    if (document.layer().cloneFlag[document.currentFrame()] == 0) document.commitFrame();
}

void Application::openFileRequester(int32_t purpose) {
    // The number field's saved and typed texts become one blank here when the field comes.
    flushKeyQueue(input().keys);
    screenMode = ModeFileRequester;
    files.requesterPurpose = purpose;
    // The requester marks its whole screen (0, 0, 800, 600) dirty in both lists here, and picks
    // its start page, title, folder and default name by the purpose. It comes later: until
    // then mode 11 ends at the next step as the requester's end does, back on the desk.
    saveView();
}

void Application::saveAnimationAs() {
    // An unchanged original is encoded again so the file gets exactly what the sheet shows;
    // a clone is left sharing its original's drawing.
    if (document.layer().cloneFlag[document.currentFrame()] == 0) document.setFrameDirty(1);
    commitForFileCommand();
    openFileRequester(CmdSaveAs);
}

void Application::saveAnimation() {
    if (files.hasFileName == 0) {
        saveAnimationAs();
        return;
    }
    commitForFileCommand();
    // The quick-save job writes the whole file in its first step, from the current layer's
    // first frame.
    job.step = saveAnimationStep;
    job.item = document.layer().first;
    std::snprintf(job.title, sizeof job.title, "%s", "Saving LMV file...");
    job.percent = 0;
    screenMode = ModeProgressJob;
}

void saveAnimationStep(Application& app) {
    // The whole file in the job's first step. A save that fails leaves the file that was there
    // as it was, and says so and why: the user must not believe the drawing is on disk.
    const char* why = nullptr;
    if (fileServices().saveAnimation(app, app.files.filePath, &why)) {
        app.screenMode = ModeDesk;
    } else {
        app.showMessage("Error saving file!", why);
    }
    app.redrawCanvas();
}

void Application::openAboutScreen() {
    screenMode = ModeAbout;
    saveView();
}

void Application::openSetupScreen() {
    deskWorkspace().releaseSetupButton(deskPanels());
    screenMode = ModeInterfaceSetup;
    deskWorkspace().requestScreen(screens, FullScreenRequest::OpenSetup, input());
    saveView();
}

void Application::openLightSetupScreen() {
    // The light setup screen prepares itself on its first step.
    saveView();
    screenMode = ModeLightSetup;
}

// The board-area setup keeps the desk on screen and the zoom view as it is; Esc or an area
// smaller than 128 x 128 gives the saved area back.
void Application::openBoardAreaSetup() {
    deskWorkspace().startBoardArea(deskPanels(), deskContext(), true);
    screenMode = ModeBoardArea;
}
