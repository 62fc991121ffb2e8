#include "app/application.h"

#include "platform/screen.h"

// Every command id, from whatever input, ends here. Commands whose condition fails do
// nothing; ids without a command do nothing.
void Application::runCommand(int id, int32_t option) {
    (void)option;
    switch (id) {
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
        default:
            break;
    }
}
