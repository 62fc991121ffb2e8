#include "app/application.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "app/startup.h"
#include "engine/command_table.h"
#include "engine/cutout_history.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound_sample.h"

// The handlers of the commands, named by the command rows (engine/command_rows.h). Each takes
// the command's id and option.
namespace command_handlers {

void doNothing(Application&, int32_t, int32_t) {}

// The file requester, with the command as its purpose; Save CutOut without a held cutout too:
// the requester's page decides.
void runFileCommand(Application& app, int32_t id, int32_t) {
    app.commitForFileCommand();
    app.openFileRequester(id);
}

void saveAs(Application& app, int32_t, int32_t) { app.saveAnimationAs(); }

// Writes back to the last file, or asks for one as Save as does.
void save(Application& app, int32_t, int32_t) { app.saveAnimation(); }

// The new-animation dialog; its Yes is carried out by the step (mode 15).
void newAnimation(Application& app, int32_t, int32_t) {
    app.openDialog(ModeNewAnimation);
    app.addPanel(DialogPanel, 280, 225, 240, 150, "Nuke all?");
    app.setIconButton(DialogYes, 285, 305, "Yes");
    app.setIconButton(DialogNo, 451, 305, "No");
    app.addLabel(DialogText, 296, 254, "Animation and layout will be lost.");
}

// The go-to prompt shows the stored frame 1-based.
void gotoInputNumber(Application& app, int32_t, int32_t) {
    app.screenMode = ModeGotoPrompt;
    app.dialogs.lastInputFrame += 1;
    app.dialogs.lastInputRestore = app.dialogs.lastInputFrame;
    app.dialogs.lastInputDigits = 0;
}

void runPlayCommand(Application& app, int32_t id, int32_t) { app.startPlayCommand(id); }

void toggleLayout(Application& app, int32_t, int32_t) { app.toggleLayout(); }

void toggleEditLayout(Application& app, int32_t, int32_t) {
    if (app.document.editLayout() == 1) {
        app.tool.penColour = app.tool.penColourSaved;
        app.document.setEditLayout(0);
        // A still cutout picked up from the layout turns from red to blue.
        app.uncolourStillCutout();
        applyDrawingPalette(app.view.palettes(), app.lightTable.layoutTint);
        // Strokes on the layout sheet raised the flag; the work sheet is as stored.
        app.document.setFrameDirty(0);
    } else {
        // Strokes still in the work sheet are stored first: leaving the layout clears the dirty
        // flag, which would lose them.
        app.document.commitFrame();
        app.tool.penColourSaved = app.tool.penColour;
        app.tool.penColour = kRedWhite;
        app.document.setEditLayout(1);
        applyLayoutEditPalette(app.view.palettes());
    }
    g_screen.setPalette(selectedPalette(app.view.palettes(), app.view.inverseDisplay()).bytes(), 0,
                        256);
    app.redrawCanvas();
}

void toggleLight(Application& app, int32_t, int32_t) { app.toggleLight(); }

// The top bar's pen icon follows on its next draw.
void toggleDrawErase(Application& app, int32_t, int32_t) { app.tool.drawMode ^= 1; }

void toggleBlackBlue(Application& app, int32_t, int32_t) { app.toggleBlackBlue(); }
void undo(Application& app, int32_t, int32_t) { app.undo(); }
void redo(Application& app, int32_t, int32_t) { app.redo(); }
void about(Application& app, int32_t, int32_t) { app.openAboutScreen(); }

void usePenPreset(Application& app, int32_t id, int32_t) {
    app.usePenPresetSlot(id - CmdUsePenPreset1);
}

// The exit dialog (mode 12), over whatever ran.
void exitLmv(Application& app, int32_t, int32_t) {
    app.leaveModeForExitDialog();
    app.openDialog(ModeExitDialog);
    app.addPanel(DialogPanel, 290, 225, 220, 150, "Quit LMV?");
    app.setIconButton(DialogYes, 295, 289, "Yes");
    app.setIconButton(DialogNo, 441, 289, "No");
    app.addLabel(DialogText, 295, 260, "Are you sure you want to quit?");
    // The box shows the setting, so that it and the dialog never disagree.
    app.setCheckbox(DialogSaveConfig, 295, 354, "Save Config", app.dialogs.saveConfigOnExit);
}

// The five Set ids are not consecutive.
void setPenPreset(Application& app, int32_t id, int32_t) {
    app.setPenPresetSlot(id >= CmdSetPenPreset4 ? 3 + id - CmdSetPenPreset4
                                                : id - CmdSetPenPreset1);
}

// The cutout transforms smooth as the strokes do.
void toggleAntiAlias(Application& app, int32_t, int32_t) {
    app.tool.antialias = app.tool.antialias == 0 ? 1 : 0;
    app.cutout.smoothing = static_cast<uint8_t>(app.tool.antialias);
    noteCutoutSmoothingSet(app.cutout.history);
}

void boardArea(Application& app, int32_t, int32_t) { app.openBoardAreaSetup(); }
void toggleInverse(Application& app, int32_t, int32_t) { app.toggleInverse(); }

void toggleSound(Application& app, int32_t, int32_t) {
    app.sound.muted = app.sound.muted == 0 ? 1 : 0;
    // Switching the sound off silences it at once; switched on again during playback it comes
    // back in step at the next frame.
    if (app.sound.sample != nullptr && app.sound.muted != 0) app.sound.sample->stop();
    if (app.sound.muted == 0 && app.screenMode == ModePlayback) app.playback.setSoundRestart(1);
}

void toggleFieldGuide(Application& app, int32_t, int32_t) { app.toggleFieldGuide(); }

// The desk's background goes over every band around the canvas: hidden, the bands stay so;
// shown again, every panel paints itself whole over it.
void toggleGui(Application& app, int32_t, int32_t) {
    deskWorkspace().toggleInterfaceHidden(app.deskPanels(), app.deskContext());
    app.repaintDesk(0, 0, kScreenWidth, kScreenHeight);
}

void setup(Application& app, int32_t, int32_t) { app.openSetupScreen(); }
void lightSetup(Application& app, int32_t, int32_t) { app.openLightSetupScreen(); }

void useLightPreset(Application& app, int32_t id, int32_t) {
    app.useLightPresetSlot(id - CmdUseLightPreset1);
}

void lightFactorySetting(Application& app, int32_t, int32_t) { app.useFactoryLightSettings(); }

void setSoundStart(Application& app, int32_t, int32_t) {
    app.sound.startFrame = app.document.currentFrame();
    app.soundStartChanged(1);
}

void runCutoutCommand(Application& app, int32_t id, int32_t option) {
    app.cutoutCommand(id, option);
}

// The next step minimises the main window.
void minimize(Application& app, int32_t, int32_t) { app.requestMinimize(); }

// The frame strip clears it on each update.
void toggleXStripMode(Application& app, int32_t, int32_t) {
    deskWorkspace().toggleXStripMode(app.deskPanels());
}

void stepFrames(Application& app, int32_t id, int32_t option) {
    app.stepFrame(id == CmdStepBack ? -1 : 1, option != StepEveryFrame);
}

void stepSkippingClones(Application& app, int32_t id, int32_t) {
    app.stepFrame(id == CmdStepBackSkippingClones ? -1 : 1, true);
}

void gotoStart(Application& app, int32_t, int32_t) {
    app.gotoFrame(app.document.layer().rangeStart);
}
void gotoEnd(Application& app, int32_t, int32_t) { app.gotoFrame(app.document.layer().rangeEnd); }

// Only when the stored frame is one of the layer's.
void gotoLastInput(Application& app, int32_t, int32_t) {
    app.gotoFrame(static_cast<uint32_t>(app.dialogs.lastInputFrame));
}

void addFrameCopy(Application& app, int32_t, int32_t) { app.addFrameCopy(); }
void addBlankFrame(Application& app, int32_t, int32_t option) { app.addBlankFrame(option); }
void deleteFrame(Application& app, int32_t, int32_t option) { app.deleteFrame(option); }
void clearMakingBlank(Application& app, int32_t, int32_t option) { app.clearFrames(option); }

void blueToBlack(Application& app, int32_t, int32_t option) {
    app.recolourFrames(RecolourRule::BlueToBlack, option);
}
void blackToBlue(Application& app, int32_t, int32_t option) {
    app.recolourFrames(RecolourRule::BlackToBlue, option);
}
void clearBlue(Application& app, int32_t, int32_t option) {
    app.recolourFrames(RecolourRule::ClearBlue, option);
}

void runRangeCommand(Application& app, int32_t id, int32_t option) {
    app.runRangeCommand(id, option);
}

void clearMakingClone(Application& app, int32_t, int32_t) { app.makeCurrentFrameClone(); }
void stretchRange(Application& app, int32_t, int32_t option) { app.stretchRange(option); }
void cycleRange(Application& app, int32_t, int32_t) { app.cycleRange(); }
void copyRangeToCurrent(Application& app, int32_t, int32_t) { app.copyRangeToCurrent(); }
void selectLayer(Application& app, int32_t id, int32_t) { app.selectLayer(id - CmdSelectLayer0); }

void toggleLayerShown(Application& app, int32_t id, int32_t) {
    app.toggleLayerVisible(id - CmdShowLayer0);
}

}  // namespace command_handlers

// Every command id, from whatever input, ends here, at the handler its row names. Commands
// whose condition fails do nothing; ids without a command do nothing.
void Application::executeCommand(int id, int32_t option) {
    switch (id) {
#define COMMAND(Name, value, iconX, iconY, name, help, section, listName, listKeys, handler, keys) \
    case Cmd##Name:                                                                                \
        command_handlers::handler(*this, id, option);                                              \
        break;
#include "engine/command_rows.h"
#undef COMMAND
        default:
            break;
    }
}

// The exit dialog's No returns to the desk, not to the mode it interrupted: that mode is left
// here as its own end would leave it.
void Application::leaveModeForExitDialog() {
    switch (screenMode) {
        case ModePlayback:
            stopPlayback();
            break;
        case ModeGotoPrompt:
            // As its Esc: the stored number stays as it was before the prompt opened.
            dialogs.lastInputFrame = dialogs.lastInputRestore - 1;
            endGotoPrompt();
            break;
        case ModeBoardArea:
            // As its Esc: the previous board area, the top bar without the prompt.
            deskWorkspace().startBoardArea(deskPanels(), deskContext(), false);
            input().button = 0;
            tool.penCaptured = 0;
            repaintDesk(0, 0, 600, 12);
            break;
        case ModeFileRequester:
        case ModeSetupRequester:
            // The requester is closed through its page's leave first: files closed, partial
            // output removed.
            if (screens.fileRequester != nullptr) screens.fileRequester->closeFromOutside();
            endFullScreen();
            view.setPaletteDirty(1);
            break;
        case ModeInterfaceSetup:
            deskWorkspace().scrollToolColumnToTop(deskPanels());
            countToolColumnCommands();
            endFullScreen();
            view.setPaletteDirty(1);
            break;
        case ModeLightSetup:
            // Left without OK or Cancel: the next opening starts again from the live settings.
            deskWorkspace().requestScreen(screens, FullScreenRequest::RestartLight, input());
            endFullScreen();
            view.setPaletteDirty(1);
            buildLightTables();
            break;
        case ModeAbout:
            endFullScreen();
            view.setPaletteDirty(1);
            break;
        default:
            break;
    }
    // The desk shows under the dialog at once, in its own colours: a full screen's colours left
    // in the palette would recolour the clone thumbnails and whatever else draws with them
    // until the dialog closed.
    if (view.paletteDirty()) {
        view.setPaletteDirty(0);
        refreshPalettes();
    }
}
