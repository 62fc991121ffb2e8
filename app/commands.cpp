#include "app/application.h"
#include "app/core/command_table.h"
#include "app/core/cutout_history.h"
#include "app/desk_workspace.h"
#include "app/file_services.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound_sample.h"

// Every command id, from whatever input, ends here. Commands whose condition fails do
// nothing; ids without a command do nothing.
void Application::executeCommand(int id, int32_t option) {
    (void)option;
    switch (id) {
        case CmdLoad:
        case CmdLoadCutout:
        case CmdSaveCutout:  // without a held cutout too: the requester's page decides
        case CmdLoadSound:
        case CmdSetProject:
        case CmdSaveLayout:
        case CmdLoadConfig:
        case CmdNewProject:
        case CmdSaveConfig:
        case CmdLoadLayout:
            // The file requester, with the command as its purpose.
            commitForFileCommand();
            openFileRequester(id);
            break;
        case CmdSaveAs:
            saveAnimationAs();
            break;
        case CmdSave:  // writes back to the last file, or asks for one as Save as does
            saveAnimation();
            break;
        case CmdNew:  // the new-animation dialog; its Yes is carried out by the step (mode 15)
            openDialog(ModeNewAnimation);
            addPanel(DialogPanel, 280, 225, 240, 150, "Nuke all?");
            setIconButton(DialogYes, 285, 305, "Yes");
            setIconButton(DialogNo, 451, 305, "No");
            addLabel(DialogText, 296, 254, "Animation and layout will be lost.");
            break;
        case CmdGotoInputNumber:  // the go-to prompt shows the stored frame 1-based
            screenMode = ModeGotoPrompt;
            dialogs.lastInputFrame += 1;
            dialogs.lastInputRestore = dialogs.lastInputFrame;
            dialogs.lastInputDigits = 0;
            break;
        case CmdPlayLoop:
        case CmdPlayOnce:
        case CmdPlayOscillate:
        case CmdPlayLoopReverse:
        case CmdPlayOnceReverse:
        case CmdPlayOscillateReverse:
        case CmdPresentationPlayLoop:
        case CmdPresentationPlayOnce:
        case CmdPresentationPlayLoopReverse:
        case CmdPresentationPlayOnceReverse:
            startPlayCommand(id);
            break;
        case CmdToggleLayout:
            toggleLayout();
            break;
        case CmdToggleEditLayout:
            if (document.editLayout() == 1) {
                tool.penColour = tool.penColourSaved;
                document.setEditLayout(0);
                // A still cutout picked up from the layout turns from red to blue.
                uncolourStillCutout();
                applyDrawingPalette(view.palettes(), lightTable.layoutTint);
                // Strokes on the layout sheet raised the flag; the work sheet is as stored.
                document.setFrameDirty(0);
            } else {
                // Strokes still in the work sheet are stored first: leaving the layout clears
                // the dirty flag, which would lose them.
                document.commitFrame();
                tool.penColourSaved = tool.penColour;
                tool.penColour = kRedWhite;
                document.setEditLayout(1);
                applyLayoutEditPalette(view.palettes());
            }
            g_screen.setPalette(selectedPalette(view.palettes(), view.inverseDisplay()).bytes(), 0,
                                256);
            redrawCanvas();
            break;
        case CmdToggleLight:
            toggleLight();
            break;
        case CmdToggleDrawErase:  // the top bar's pen icon follows on its next draw
            tool.drawMode ^= 1;
            break;
        case CmdToggleBlackBlue:
            toggleBlackBlue();
            break;
        case CmdUndo:
            undo();
            break;
        case CmdRedo:
            redo();
            break;
        case CmdAbout:
            openAboutScreen();
            break;
        case CmdUsePenPreset1:
        case CmdUsePenPreset2:
        case CmdUsePenPreset3:
        case CmdUsePenPreset4:
        case CmdUsePenPreset5:
            usePenPresetSlot(id - CmdUsePenPreset1);
            break;
        case CmdExitLmv:  // the exit dialog (mode 12), over whatever ran
            leaveModeForExitDialog();
            openDialog(ModeExitDialog);
            addPanel(DialogPanel, 290, 225, 220, 150, "Quit LMV?");
            setIconButton(DialogYes, 295, 289, "Yes");
            setIconButton(DialogNo, 441, 289, "No");
            addLabel(DialogText, 295, 260, "Are you sure you want to quit?");
            // The box shows the setting, so that it and the dialog never disagree.
            setCheckbox(DialogSaveConfig, 295, 354, "Save Config", dialogs.saveConfigOnExit);
            break;
        case CmdSetPenPreset1:
        case CmdSetPenPreset2:
        case CmdSetPenPreset3:
            setPenPresetSlot(id - CmdSetPenPreset1);
            break;
        case CmdSetPenPreset4:  // the five Set ids are not consecutive
        case CmdSetPenPreset5:
            setPenPresetSlot(3 + id - CmdSetPenPreset4);
            break;
        case CmdToggleAntiAlias:  // the cutout transforms smooth as the strokes do
            tool.antialias = tool.antialias == 0 ? 1 : 0;
            setCutoutSmoothing(static_cast<uint8_t>(tool.antialias));
            break;
        case CmdBoardArea:
            openBoardAreaSetup();
            break;
        case CmdToggleInverse:
            toggleInverse();
            break;
        case CmdToggleSound:
            sound.muted = sound.muted == 0 ? 1 : 0;
            // Switching the sound off silences it at once; switched on again during playback it
            // comes back in step at the next frame.
            if (sound.sample != nullptr && sound.muted != 0) sound.sample->stop();
            if (sound.muted == 0 && screenMode == ModePlayback) playback.setSoundRestart(1);
            break;
        case CmdToggleFieldGuide:
            toggleFieldGuide();
            break;
        case CmdToggleGui:
            desk.guiHidden = desk.guiHidden == 0 ? 1 : 0;
            redrawCanvas();
            break;
        case CmdSetup:
            openSetupScreen();
            break;
        case CmdLightSetup:
            openLightSetupScreen();
            break;
        case CmdUseLightPreset1:
        case CmdUseLightPreset2:
        case CmdUseLightPreset3:
        case CmdUseLightPreset4:
        case CmdUseLightPreset5:
            useLightPresetSlot(id - CmdUseLightPreset1);
            break;
        case CmdLightFactorySetting:
            useFactoryLightSettings();
            break;
        case CmdSetSoundStart:
            sound.startFrame = document.currentFrame();
            soundStartChanged(1);
            break;
        case CmdStepCutoutBack:
        case CmdStepCutoutForward:
        case CmdGotoCutoutStart:
        case CmdGotoCutoutEnd:
        case CmdCopyAnimCutout:
        case CmdCopyStillCutout:
        case CmdCutAnimCutout:
        case CmdCutStillCutout:
        case CmdMoveCutout:
        case CmdRotateCutout:
        case CmdScaleCutout:
        case CmdShearCutout:
        case CmdMoveGrabHandle:
        case CmdEscape:
        case CmdGetCutoutBack:
        case CmdMirrorCutoutHorizontally:
        case CmdMirrorCutoutVertically:
        case CmdZoom:
        case CmdBlueToBlackInCutout:
        case CmdBlackToBlueInCutout:
        case CmdBlueClearInCutout:
        case CmdTransformHistoryBack:
        case CmdTransformHistoryForward:
            cutoutCommand(id, option);
            break;
        case CmdMinimize:  // the next step minimises the main window
            g_minimizeRequest = 1;
            break;
        case CmdToggleXStripMode:  // the frame strip clears it on each update
            desk.xStripMode = desk.xStripMode == 0 ? 1 : 0;
            break;
        // --- frames, range, clones and layers ---
        case CmdStepBack:
        case CmdStepForward:
            stepFrame(id == CmdStepBack ? -1 : 1, option != StepEveryFrame);
            break;
        case CmdStepBackSkippingClones:
        case CmdStepForwardSkippingClones:
            stepFrame(id == CmdStepBackSkippingClones ? -1 : 1, true);
            break;
        case CmdGotoStart:
            gotoFrame(document.layer().rangeStart);
            break;
        case CmdGotoEnd:
            gotoFrame(document.layer().rangeEnd);
            break;
        case CmdGotoLastInput:  // only when the stored frame is one of the layer's
            gotoFrame(static_cast<uint32_t>(dialogs.lastInputFrame));
            break;
        case CmdAddFrameCopy:
            addFrameCopy();
            break;
        case CmdAddBlankFrame:
            addBlankFrame(option);
            break;
        case CmdDeleteFrame:
            deleteFrame(option);
            break;
        case CmdClearMakingBlank:
            clearFrames(option);
            break;
        case CmdBlueToBlack:
            recolourFrames(RecolourRule::BlueToBlack, option);
            break;
        case CmdBlackToBlue:
            recolourFrames(RecolourRule::BlackToBlue, option);
            break;
        case CmdClearBlue:
            recolourFrames(RecolourRule::ClearBlue, option);
            break;
        case CmdRangeStartBack:
        case CmdRangeStartForward:
        case CmdRangeEndBack:
        case CmdRangeEndForward:
        case CmdRangeStartToFirst:
        case CmdRangeEndToLast:
        case CmdRangeStartToCurrent:
        case CmdRangeEndToCurrent:
            runRangeCommand(id, option);
            break;
        case CmdClearMakingClone:
            makeCurrentFrameClone();
            break;
        case CmdStretchRange:
            stretchRange(option);
            break;
        case CmdCycleRange:
            cycleRange();
            break;
        case CmdCopyRangeToCurrent:
            copyRangeToCurrent();
            break;
        case CmdSelectLayer0:
        case CmdSelectLayer0 + 1:
        case CmdSelectLayer0 + 2:
        case CmdSelectLayer0 + 3:
        case CmdSelectLayer0 + 4:
        case CmdSelectLayer0 + 5:
            selectLayer(id - CmdSelectLayer0);
            break;
        case CmdShowLayer0:
        case CmdShowLayer0 + 1:
        case CmdShowLayer0 + 2:
        case CmdShowLayer0 + 3:
        case CmdShowLayer0 + 4:
        case CmdShowLayer0 + 5:
            toggleLayerVisible(id - CmdShowLayer0);
            break;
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
            restoreBoardArea();
            deskWorkspace().startBoardArea(deskPanels(), false);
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
            deskWorkspace().requestScreen(*this, FullScreenRequest::RestartLight);
            endFullScreen();
            view.setPaletteDirty(1);
            render.lightCacheFrame = render.layerCacheFrame = kLightCacheInvalid;
            buildLightTables();
            break;
        case ModeRecord:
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
