#include "app/application.h"

#include "app/core/command_table.h"
#include "app/core/cutout_history.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/screen.h"

// Every command id, from whatever input, ends here. Commands whose condition fails do
// nothing; ids without a command do nothing.
void Application::executeCommand(int id, int32_t option) {
    (void)option;
    switch (id) {
        case 1:   // Load
        case 4:   // Load CutOut
        case 5:   // Save CutOut (without a held cutout too: the requester's page decides)
        case 42:  // Load Sound
        case 74:  // Set Project
        case 75:  // Save Layout
        case 76:  // Load Config
        case 94:  // New Project
        case 95:  // Save Config
        case 96:  // Load Layout
            // The file requester, with the command as its purpose.
            commitForFileCommand();
            openFileRequester(id);
            break;
        case 3:  // Save as
            saveAnimationAs();
            break;
        case 105:  // Save: writes back to the last file, or asks for one as Save as does.
            saveAnimation();
            break;
        case 2:  // New: the new-animation dialog; its Yes is carried out by the step (mode 15).
            openDialog(ModeNewAnimation);
            addPanel(3, 280, 225, 240, 150, "Nuke all?");
            setIconButton(4, 285, 305, "Yes");
            setIconButton(5, 451, 305, "No");
            addLabel(6, 296, 254, "Animation and layout will be lost.");
            break;
        case 8:  // Goto Input Number: the go-to prompt shows the stored frame 1-based.
            screenMode = ModeGotoPrompt;
            lastInputFrame += 1;
            lastInputRestore = lastInputFrame;
            lastInputDigits = 0;
            break;
        case 9:   // Play Loop
        case 10:  // Play Once
        case 11:  // Play Oscillate
        case 17:  // Play Loop Reverse
        case 18:  // Play Once Reverse
        case 19:  // Play Oscillate Reverse
        case 80:  // PresentationPlay Loop
        case 81:  // PresentationPlay Once
        case 82:  // PresentationPlay Loop Reverse
        case 83:  // PresentationPlay Once Reverse
            startPlayCommand(id);
            break;
        case 22:  // Toggle Layout
            toggleLayout();
            break;
        case 23:  // Toggle Edit Layout
            if (editLayout == 1) {
                penColour = penColourSaved;
                editLayout = 0;
                // A still cutout picked up from the layout turns from red to blue.
                uncolourStillCutout();
                applyDrawingPalette(palettes, layoutTint);
                // Strokes on the layout sheet raised the flag; the work sheet is as stored.
                frameDirty = 0;
            } else {
                // Strokes still in the work sheet are stored first: leaving the layout clears
                // the dirty flag, which would lose them.
                commitFrame();
                penColourSaved = penColour;
                penColour = kRedWhite;
                editLayout = 1;
                applyLayoutEditPalette(palettes);
            }
            g_screen.setPalette(selectedPalette(palettes, inverseDisplay).bytes(), 0, 256);
            addDirtyRect(0, 0, kFrameWidth, kFrameHeight, true);
            break;
        case 24:  // Toggle Light
            toggleLight();
            break;
        case 25:  // Toggle Draw/Erase: the top bar's pen icon follows on its next draw.
            drawMode ^= 1;
            break;
        case 26:  // Toggle Black/Blue
            toggleBlackBlue();
            break;
        case 37:  // Undo
            undo();
            break;
        case 38:  // Redo
            redo();
            break;
        case 40:  // About
            openAboutScreen();
            break;
        case 43:  // Use PenPreset1 .. 5
        case 44:
        case 45:
        case 46:
        case 47:
            usePenPresetSlot(id - CmdUsePenPreset1);
            break;
        case 54:  // Exit LMV: the exit dialog (mode 12), over whatever ran.
            leaveModeForExitDialog();
            openDialog(ModeExitDialog);
            addPanel(3, 290, 225, 220, 150, "Quit LMV?");
            setIconButton(4, 295, 289, "Yes");
            setIconButton(5, 441, 289, "No");
            addLabel(6, 295, 260, "Are you sure you want to quit?");
            // The box shows the setting, so that it and the dialog never disagree.
            setCheckbox(7, 295, 354, "Save Config", saveConfigOnExit);
            break;
        case 63:  // Set PenPreset1 .. 3
        case 64:
        case 65:
            setPenPresetSlot(id - CmdSetPenPreset1);
            break;
        case 78:  // Set PenPreset4, 5
        case 79:
            setPenPresetSlot(3 + id - CmdSetPenPreset4);
            break;
        case 67:  // Toggle AntiAlias: the cutout transforms smooth as the strokes do.
            antialias = antialias == 0 ? 1 : 0;
            setCutoutSmoothing(static_cast<uint8_t>(antialias));
            break;
        case 73:  // BoardArea
            openBoardAreaSetup();
            break;
        case 77:  // Toggle Inverse
            toggleInverse();
            break;
        case 84:  // Toggle Sound
            soundMuted = soundMuted == 0 ? 1 : 0;
            break;
        case 85:  // Toggle FieldGuide
            toggleFieldGuide();
            break;
        case 88:  // Toggle GUI
            guiHidden = guiHidden == 0 ? 1 : 0;
            redrawCanvas();
            break;
        case 92:  // Setup
            openSetupScreen();
            break;
        case 93:  // Light Setup
            openLightSetupScreen();
            break;
        case 97:  // Use LightPreset1 .. 5
        case 98:
        case 99:
        case 100:
        case 101:
            useLightPresetSlot(id - CmdUseLightPreset1);
            break;
        case 102:  // Light FactorySetting
            useFactoryLightSettings();
            break;
        case 106:  // Set Sound Start
            soundStartFrame = currentFrame;
            soundStartChanged(1);
            break;
        case 12:  // Step Cutout Back, Forward, Goto Cutout Start, End
        case 13:
        case 20:
        case 21:
        case 27:  // Copy AnimCutout, Copy StillCutOut, Cut AnimCutout, Cut StillCutout
        case 28:
        case 48:
        case 49:
        case 34:  // Move, Rotate, Scale Cutout, Shear Cutout, Move GrabHandle
        case 35:
        case 36:
        case 62:
        case 66:
        case 41:  // Escape
        case 55:  // Get Cutout Back
        case 56:  // Mirror Cutout Horizontally, Vertically
        case 57:
        case 58:  // Zoom
        case 59:  // Blue to Black, Black to Blue, Blue Clear in CutOut
        case 60:
        case 61:
        case 103:  // Transform-History Back, Forward
        case 104:
            cutoutCommand(id, option);
            break;
        case 108:  // Minimize: the next step minimises the main window.
            g_minimizeRequest = 1;
            break;
        case 109:  // Toggle X-Strip Mode; the frame strip clears it on each update.
            xStripMode = xStripMode == 0 ? 1 : 0;
            break;
        // --- frames, range, clones and layers ---
        case CmdStepBack:
        case CmdStepForward:
            stepFrame(id == CmdStepBack ? -1 : 1, option != 0);
            break;
        case CmdStepBackSkippingClones:
        case CmdStepForwardSkippingClones:
            stepFrame(id == CmdStepBackSkippingClones ? -1 : 1, true);
            break;
        case CmdGotoStart:
            gotoFrame(layer().rangeStart);
            break;
        case CmdGotoEnd:
            gotoFrame(layer().rangeEnd);
            break;
        case CmdGotoLastInput:  // only when the stored frame is one of the layer's
            gotoFrame(static_cast<uint32_t>(lastInputFrame));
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
            lastInputFrame = lastInputRestore - 1;
            endGotoPrompt();
            break;
        case ModeBoardArea:
            // As its Esc: the previous board area.
            restoreBoardArea();
            g_mouseButton = 0;
            penCaptured = 0;
            break;
        case ModeFileRequester:
        case ModeSetupRequester:
            // The requester is closed through its page's leave first (files closed, partial
            // output removed) when the file requester comes.
            endFullScreen();
            paletteDirty = 1;
            break;
        case ModeInterfaceSetup:
            toolColumnScroll = 0;
            endFullScreen();
            paletteDirty = 1;
            break;
        case ModeLightSetup:
            endFullScreen();
            paletteDirty = 1;
            lightCacheFrame = layerCacheFrame = kLightCacheInvalid;
            buildLightTables();
            break;
        case ModeRecord:
        case ModeAbout:
            endFullScreen();
            paletteDirty = 1;
            break;
        default:
            break;
    }
}
