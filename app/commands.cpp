#include "app/application.h"

#include "platform/input.h"
#include "platform/screen.h"

// Every command id, from whatever input, ends here. Commands whose condition fails do
// nothing; ids without a command do nothing.
void Application::executeCommand(int id, int32_t option) {
    (void)option;
    switch (id) {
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
        case 23:  // Toggle Edit Layout
            if (editLayout == 1) {
                penColour = penColourSaved;
                editLayout = 0;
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
        case 37:  // Undo
            undo();
            break;
        case 38:  // Redo
            redo();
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
        default:
            break;
    }
}

// The exit dialog's No returns to the desk, not to the mode it interrupted: that mode is left
// here as its own end would leave it.
void Application::leaveModeForExitDialog() {
    switch (screenMode) {
        case ModePlayback:
            // Playback's stop also stops the sound here, when it comes.
            playMode = 1;
            lightOn = lightOnSaved;
            clearDirtyRects();
            break;
        case ModeGotoPrompt:
            // As its Esc: the stored number stays as it was before the prompt opened.
            lastInputFrame = lastInputRestore - 1;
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
            restoreView();
            paletteDirty = 1;
            break;
        case ModeInterfaceSetup:
            toolColumnScroll = 0;
            restoreView();
            paletteDirty = 1;
            break;
        case ModeLightSetup:
            restoreView();
            paletteDirty = 1;
            lightCacheFrame = layerCacheFrame = kLightCacheInvalid;
            buildLightTables();
            break;
        case ModeRecord:
        case ModeAbout:
            restoreView();
            paletteDirty = 1;
            break;
        default:
            break;
    }
}
