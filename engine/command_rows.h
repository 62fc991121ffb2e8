// Every command of the desk, one row each:
//
//   COMMAND(Name, id, iconX, iconY, "name", "help", section, listName, listKeys, handler, keys)
//
// - Name: the id's name, CmdName in the CommandId enum.
// - id: the number the configuration stores in the tool column, the user menus, the marking
//   menus and the single functions. Never renumber a command; a new one takes a free id.
// - iconX, iconY: the command's 32 x 32 icon in the interface atlas, the highlighted icon at
//   iconX + 32; the picture generator paints it there (assets/command_icons*.cpp draw it).
//   -1, -1 for the commands without an icon.
// - "name": shown on the status line and in tooltips; null for a command with no name.
// - "help": shown after the name on the status line: as a rule a blank, the key label in
//   brackets, a colon and a sentence. The texts are shown as they stand, blanks and all.
// - section: the section of the setup screen's command list that shows the command, in the
//   order of these rows; Unlisted for none.
// - listName, listKeys: the list's own name and key text where they differ from "name" and
//   the keys the help text names; null where they do not.
// - handler: the function in app/commands.cpp that runs the command, with its id and option.
// - keys: the desk's keys that run the command (engine/key_bindings.cpp reads them): NoKeys, or
//   Keys() with one or two of
//     on(key, modifiers, needsFrames): the key with the modifiers it needs (kCtrl, kNoShift,
//       ...; kAny by default), and whether the layer must have more than one frame;
//     anyOf(modifiers, needsFrames, {key, ...}, {key, ...}): any of the keys (each with its
//       own condition) runs the command once, and all of them are consumed;
//   followed by .option(value) for an option other than 0, .fromIdleTool() to make the tool
//   idle first, and .at(row, place) for where it is tested among all bindings: rows rising,
//   then places within a row. A key takes its press from the bindings tested after it, so
//   the order decides which of two bindings of one key fires; a key without at() is tested
//   after every row, in the order of these rows. The help text names the same keys.
//
// The file is read several times, each time with its own COMMAND: it has no include guard.

// clang-format off
COMMAND(None, 0, 192, 480, "No function", "Null", Unlisted, nullptr, nullptr, doNothing, NoKeys)

// Load & Save
COMMAND(NewProject, 94, 384, 64, "New Project", ": Make new project directory", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(SetProject, 74, 384, 32, "Set Project", ": Select existing project directory, for easy loading and saving of work", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(Load, 1, 0, 32, "Load", " [Ctrl O]: Load an animation", LoadSave, nullptr, nullptr, runFileCommand, Keys(on(KeyO, kCtrl).at(4)))
COMMAND(SaveAs, 3, 576, 32, "Save as", "[Alt S]: Save my animation as a LMV-file or export it as single frames", LoadSave, "Save As", nullptr, saveAs, Keys(on(KeyS, kAltNoCtrl).at(5)))
COMMAND(Save, 105, 640, 64, "Save", " [Ctrl S]: Save quickly, overwriting the last version", LoadSave, nullptr, nullptr, save, Keys(on(KeyS, kCtrlNoAlt).at(6)))
COMMAND(LoadCutout, 4, 64, 32, "Load CutOut", ": Load a previously stored Cutout", LoadSave, "Load Cutout", nullptr, runFileCommand, NoKeys)
COMMAND(SaveCutout, 5, 640, 32, "Save CutOut", ": Save my Cutout", LoadSave, "Save Cutout", nullptr, runFileCommand, NoKeys)
COMMAND(LoadConfig, 76, 192, 32, "Load Config", ": Load a previously saved config-file, changing the interface, pen presets, etc.", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(SaveConfig, 95, 704, 64, "Save Config", ": Save my settings (interface, pen presets, etc.)", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(LoadLayout, 96, 128, 32, "Load Layout", ": Load Layout drawing or background", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(SaveLayout, 75, 704, 32, "Save Layout", ": Save the Layout drawing", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(LoadSound, 42, 256, 32, "Load Sound", ": Import a sound file in order to sync my animation to music or dialog", LoadSave, nullptr, nullptr, runFileCommand, NoKeys)
COMMAND(New, 2, 576, 64, "New", ": Start over, with one blank frame. (My animation and layout will be lost)", LoadSave, nullptr, nullptr, newAnimation, NoKeys)

// Flipping Control
COMMAND(StepBack, 6, 0, 96, "Step Back", " [1]/[Left]/[Up]: Flip one frame back in my animation", Flipping, nullptr, nullptr, stepFrames, Keys(anyOf(kNoShiftNoCtrl, kFrames, {Key1}, {KeyLeft}, {KeyUp}).at(9), anyOf(kShift, kFrames, {KeyLeft}, {KeyUp}).option(StepSkippingClones).at(15)))  // option: StepOption
COMMAND(StepForward, 7, 64, 96, "Step Forward", " [2]/[Right]/[Down]: Flip one frame forward in my animation", Flipping, nullptr, nullptr, stepFrames, Keys(anyOf(kNoShiftNoCtrl, kFrames, {Key2}, {KeyRight}, {KeyDown}).at(10), anyOf(kShift, kFrames, {KeyRight}, {KeyDown}).option(StepSkippingClones).at(16)))  // option: StepOption
COMMAND(StepBackSkippingClones, 90, 320, 96, "Step Back Skipping Clones", " [Shift Left]/[Shift Up]: Flip back to the previous original frame", Flipping, "Step Back Skip Clones", nullptr, stepSkippingClones, NoKeys)
COMMAND(StepForwardSkippingClones, 91, 384, 96, "Step Forward Skipping Clones", " [Shift Right]/[Shift Down]: Flip forward to the next original frame", Flipping, "Step Forward Skip Clones", nullptr, stepSkippingClones, NoKeys)
COMMAND(GotoStart, 14, 0, 160, "Goto Start", " [Shift 1]/[Home]: Jump to first frame of the range", Flipping, nullptr, "[Home] or [Shift 1]", gotoStart, Keys(anyOf(kAny, false, {KeyHome}, {Key1, kShift, kFrames}).at(13)))
COMMAND(GotoEnd, 15, 64, 160, "Goto End", " [Shift 2]/[End]: Jump to last frame of the range", Flipping, nullptr, "[End] or [Shift 2]", gotoEnd, Keys(anyOf(kAny, false, {KeyEnd}, {Key2, kShift, kFrames}).at(14)))
COMMAND(GotoInputNumber, 8, 128, 96, "Goto Input Number", " [3]: Input a frame number to jump to", Flipping, nullptr, nullptr, gotoInputNumber, Keys(on(Key3, kNoShift).at(17, 0)))
COMMAND(GotoLastInput, 16, 128, 160, "Goto Last Input", " [Shift 3]: Jump to the framenumber input earlier", Flipping, nullptr, nullptr, gotoLastInput, Keys(on(Key3, kShift).at(17, 1)))
COMMAND(StepCutoutBack, 12, 128, 128, "Step Cutout Back", " [7]: Flip one frame back in my Cutout", Flipping, nullptr, nullptr, runCutoutCommand, Keys(on(Key7, kNoShift).at(11, 0)))
COMMAND(StepCutoutForward, 13, 192, 128, "Step Cutout Forward", " [8]: Flip one frame forward in my Cutout", Flipping, nullptr, nullptr, runCutoutCommand, Keys(on(Key8, kNoShift).at(11, 1)))
COMMAND(GotoCutoutStart, 20, 128, 192, "Goto Cutout Start", " [Shift 7]: Jump to first frame in my Cutout", Flipping, nullptr, nullptr, runCutoutCommand, Keys(on(Key7, kShift).at(12, 0)))
COMMAND(GotoCutoutEnd, 21, 192, 192, "Goto Cutout End", " [Shift 8]: Jump to last frame in my Cutout", Flipping, nullptr, nullptr, runCutoutCommand, Keys(on(Key8, kShift).at(12, 1)))
COMMAND(PlayLoop, 9, 192, 96, "Play Loop", " [4]: Play my animation range again and again", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key4, kNoShift).at(35, 2)))
COMMAND(PlayOnce, 10, 0, 128, "Play Once", " [5]: Play my animation once, starting at current frame", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key5, kNoShift).at(35, 1)))
COMMAND(PlayOscillate, 11, 64, 128, "Play Oscillate", " [6]: Play my animation range forwards, then backwards, then forwards again..", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key6, kNoShift).at(35, 0)))
COMMAND(PlayLoopReverse, 17, 192, 160, "Play Loop Reverse", " [Shift 4]: Play my animation range again and again, backwards", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key4, kShift).at(38, 2)))
COMMAND(PlayOnceReverse, 18, 0, 192, "Play Once Reverse", " [Shift 5]: Play my animation backwards once, starting at current frame", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key5, kShift).at(38, 1)))
COMMAND(PlayOscillateReverse, 19, 64, 192, "Play Oscillate Reverse", " [Shift 6]: Play my range backwards, then forwards, then backwards again..", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key6, kShift).at(38, 0)))
COMMAND(PresentationPlayLoop, 80, 0, 64, "PresentationPlay Loop", " [9]: Play my animation again and again, without the GUI", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key9, kNoShift).at(36, 0)))
COMMAND(PresentationPlayOnce, 81, 64, 64, "PresentationPlay Once", " [0]: Play my animation once, without the GUI", Flipping, nullptr, nullptr, runPlayCommand, Keys(on(Key0, kNoShift).at(36, 1)))
COMMAND(PresentationPlayLoopReverse, 82, 128, 64, "PresentationPlay Loop Reverse", " [Shift 9]: Play my animation backwards, again and again, no GUI", Flipping, "PresentationPlay Loop Rev", nullptr, runPlayCommand, Keys(on(Key9, kShift).at(37, 0)))
COMMAND(PresentationPlayOnceReverse, 83, 192, 64, "PresentationPlay Once Reverse", " [Shift 0]: Play my animation once backwards, without the GUI", Flipping, "PresentationPlay Once Rev", nullptr, runPlayCommand, Keys(on(Key0, kShift).at(37, 1)))

// Drawing
COMMAND(ToggleDrawErase, 25, 0, 288, "Toggle Draw/Erase", " [F5]: Switch pen to eraser (or back again to drawing)", Drawing, nullptr, nullptr, toggleDrawErase, Keys(on(KeyF5).at(30)))
COMMAND(ToggleBlackBlue, 26, 64, 288, "Toggle Black/Blue", " [F6]: Switch pen color to blue (or back again to black)", Drawing, nullptr, nullptr, toggleBlackBlue, Keys(on(KeyF6).at(31)))
COMMAND(ClearMakingBlank, 39, 0, 480, "Clear, making Blank", " [Shift Backspace]: Clear all lines on Current frame, Range or all frames", Drawing, nullptr, nullptr, clearMakingBlank, Keys(on(KeyBackspace, kShift).option(ScopeFrame).at(41)))  // option: FrameScope
COMMAND(ClearMakingClone, 107, 256, 160, "Clear, making Clone", " [Ctrl Backspace]: Remove this original frame, making it a clone instead", Drawing, nullptr, nullptr, clearMakingClone, Keys(on(KeyBackspace, kCtrl).at(42)))
COMMAND(BlueToBlack, 31, 0, 384, "Blue to Black", ": Make all blue lines black. Options: In current frame, Range or all frames", Drawing, nullptr, nullptr, blueToBlack, NoKeys)  // option: FrameScope
COMMAND(BlackToBlue, 32, 64, 384, "Black to Blue", ": Make all black lines blue. Options: In current frame, Range or all frames", Drawing, nullptr, nullptr, blackToBlue, NoKeys)  // option: FrameScope
COMMAND(ClearBlue, 33, 128, 384, "Clear Blue", ": Erase all blue lines. Options: In current frame, Range or all frames", Drawing, "Blue Clear", nullptr, clearBlue, NoKeys)  // option: FrameScope
COMMAND(AddFrameCopy, 29, 672, 512, "Add Frame Copy", " [NUM +]: Extend the duration of the current frame by one", Drawing, nullptr, "[Num +]", addFrameCopy, Keys(on(KeyKeypadPlus).at(24)))
COMMAND(AddBlankFrame, 72, 256, 96, "Add Blank Frame", " [Insert]: Add a new blank frame after the current frame", Drawing, nullptr, nullptr, addBlankFrame, Keys(on(KeyInsert, kNoCtrl).option(AtCurrentFrame).at(25, 0), on(KeyInsert, kCtrl).option(AtCloneRunEdge).at(25, 1)))  // option: CloneRunOption
COMMAND(DeleteFrame, 30, 64, 352, "Delete Frame", " [Shift Delete]: Remove this frame from my animation", Drawing, nullptr, nullptr, deleteFrame, Keys(on(KeyDelete, kShift).option(ScopeFrame).at(23)))  // option: FrameScope, ScopeAllLayers too
COMMAND(ToggleAntiAlias, 67, 192, 256, "Toggle AntiAlias", " [A]: Switch off (or on) the smoothing of the lines and Cutout transformations", Drawing, nullptr, nullptr, toggleAntiAlias, Keys(on(KeyA).at(7)))
COMMAND(ToggleInverse, 77, 192, 288, "Toggle Inverse", ": Special feature to inverse the display, making a negative effect", Drawing, nullptr, nullptr, toggleInverse, NoKeys)

// Pen Presets
COMMAND(UsePenPreset1, 43, 448, 160, "Use PenPreset1", " [Ctrl 1]: Use previously stored settings for the pen size, shade and pressure", PenPresets, nullptr, nullptr, usePenPreset, Keys(on(Key1, kCtrl).at(1, 0)))
COMMAND(UsePenPreset2, 44, 512, 160, "Use PenPreset2", " [Ctrl 2]: Use previously stored settings for the pen size, shade and pressure", PenPresets, nullptr, nullptr, usePenPreset, Keys(on(Key2, kCtrl).at(1, 1)))
COMMAND(UsePenPreset3, 45, 576, 160, "Use PenPreset3", " [Ctrl 3]: Use previously stored settings for the pen size, shade and pressure", PenPresets, nullptr, nullptr, usePenPreset, Keys(on(Key3, kCtrl).at(1, 2)))
COMMAND(UsePenPreset4, 46, 640, 160, "Use PenPreset4", " [Ctrl 4]: Use previously stored settings for the pen size, shade and pressure", PenPresets, nullptr, nullptr, usePenPreset, Keys(on(Key4, kCtrl).at(1, 3)))
COMMAND(UsePenPreset5, 47, 704, 160, "Use PenPreset5", " [Ctrl 5]: Use previously stored settings for the pen size, shade and pressure", PenPresets, nullptr, nullptr, usePenPreset, Keys(on(Key5, kCtrl).at(1, 4)))
COMMAND(SetPenPreset1, 63, 448, 192, "Set PenPreset1", ": Store my settings for the pen size, shade and pressure in slot 1", PenPresets, nullptr, nullptr, setPenPreset, NoKeys)
COMMAND(SetPenPreset2, 64, 512, 192, "Set PenPreset2", ": Store my settings for the pen size, shade and pressure in slot 2", PenPresets, nullptr, nullptr, setPenPreset, NoKeys)
COMMAND(SetPenPreset3, 65, 576, 192, "Set PenPreset3", ": Store my settings for the pen size, shade and pressure in slot 3", PenPresets, nullptr, nullptr, setPenPreset, NoKeys)
COMMAND(SetPenPreset4, 78, 640, 192, "Set PenPreset4", ": Store my settings for the pen size, shade and pressure in slot 4", PenPresets, nullptr, nullptr, setPenPreset, NoKeys)
COMMAND(SetPenPreset5, 79, 704, 192, "Set PenPreset5", ": Store my settings for the pen size, shade and pressure in slot 5", PenPresets, nullptr, nullptr, setPenPreset, NoKeys)

// Range Manipulation
COMMAND(CopyRangeToCurrent, 89, 640, 96, "Copy Range to Current", ": Copy my Range and insert it right after the current frame", Range, nullptr, nullptr, copyRangeToCurrent, NoKeys)
COMMAND(CycleRange, 68, 480, 480, "Cycle Range", ": Take my animation range and repeat it once, making the new range double length", Range, nullptr, nullptr, cycleRange, NoKeys)
COMMAND(StretchRange, 69, 544, 480, "Stretch Range", ": Clone every frame in my range. Options: One, Two, or Three times", Range, nullptr, nullptr, stretchRange, NoKeys)  // option: 0, 1, 2 = one, two, three clones
COMMAND(RangeStartBack, 50, 0, 224, "RangeStart Back", " [Shift F1]: Move the beginning of the Range one frame back", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyF1, kShift).at(18, 0)))
COMMAND(RangeStartForward, 51, 64, 224, "RangeStart Forward", " [Shift F2]: Move the beginning of the Range one frame forward", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyF2, kShift).at(18, 1)))
COMMAND(RangeEndBack, 52, 128, 224, "RangeEnd Back", " [Shift F3]: Move the end of the Range one frame back", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyF3, kShift).at(18, 2)))
COMMAND(RangeEndForward, 53, 192, 224, "RangeEnd Forward", " [Shift F4]: Move the end of the Range one frame forward", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyF4, kShift).at(18, 3)))
COMMAND(RangeStartToFirst, 70, 384, 224, "RangeStart to First", " [PageUp]: Move the RangeStart marker to first frame", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyPageUp, kNoShiftNoCtrl).at(20, 0)))
COMMAND(RangeEndToLast, 71, 448, 224, "RangeEnd to Last", " [PageDown]: Move the RangeEnd marker to last frame", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyPageDown, kNoShiftNoCtrl).at(20, 1)))
COMMAND(RangeStartToCurrent, 86, 512, 224, "RangeStart to Current", " [Shift PageUp]: Make the Range start at the current frame", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyPageUp, kShiftNoCtrl).at(21, 0), on(KeyPageUp, kCtrlNoShift).option(AtCloneRunEdge).at(22, 0)))  // option: CloneRunOption
COMMAND(RangeEndToCurrent, 87, 576, 224, "RangeEnd to Current", " [Shift PageDown]: Make the Range end at the current frame", Range, nullptr, nullptr, runRangeCommand, Keys(on(KeyPageDown, kShiftNoCtrl).at(21, 1), on(KeyPageDown, kCtrlNoShift).option(AtCloneRunEdge).at(22, 1)))  // option: CloneRunOption

// Cutouts
COMMAND(CopyStillCutout, 28, 64, 320, "Copy StillCutOut", " [C]: Mark and pick up an area of this frame as a Cutout", Cutouts, "Copy StillCutout", nullptr, runCutoutCommand, Keys(on(KeyC, kNoShift).fromIdleTool().at(28, 1)))
COMMAND(CopyAnimCutout, 27, 0, 320, "Copy AnimCutout", " [Shift C]: Mark and pick up an area of my Range as a Cutout", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyC, kShift).fromIdleTool().at(29, 1)))  // option: the flip mode, 0 forward, 1 backwards, 2 oscillate
COMMAND(CutStillCutout, 49, 192, 320, "Cut StillCutout", " [X]: Mark and pick up an area of this frame as a Cutout, clearing the area", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyX, kNoShift).fromIdleTool().at(28, 0)))
COMMAND(CutAnimCutout, 48, 128, 320, "Cut AnimCutout", " [Shift X]: Mark and pick up an area of my Range as a Cutout, clearing the area", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyX, kShift).fromIdleTool().at(29, 0)))  // option: flip mode as for CmdCopyAnimCutout
COMMAND(RotateCutout, 35, 64, 416, "Rotate Cutout", " [R]: Rotate Cutout freely, any angle", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyR).at(45)))
COMMAND(ScaleCutout, 36, 128, 416, "Scale Cutout", " [S]: Scale Cutout. Options: Free, Proportional (Keep Aspect), Squash (Keep Volume)", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyS).at(33)))  // option: ScaleOption
COMMAND(MirrorCutoutHorizontally, 56, 416, 416, "Mirror Cutout Horizontally", " [H]: ", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyH, kNoShift).at(40, 0)))
COMMAND(MirrorCutoutVertically, 57, 480, 416, "Mirror Cutout Vertically", " [V]: ", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyV, kNoShift).at(40, 1)))
COMMAND(ShearCutout, 62, 544, 416, "Shear Cutout", ": Shear Cutout", Cutouts, nullptr, nullptr, runCutoutCommand, NoKeys)
COMMAND(BlueToBlackInCutout, 59, 416, 448, "Blue to Black in CutOut", ": Make all blue lines in the Cutout black", Cutouts, "Blue to Black in Cutout", nullptr, runCutoutCommand, NoKeys)
COMMAND(BlackToBlueInCutout, 60, 480, 448, "Black to Blue in CutOut", ": Make all black lines in the Cutout blue", Cutouts, "Black to Blue in Cutout", nullptr, runCutoutCommand, NoKeys)
COMMAND(BlueClearInCutout, 61, 544, 448, "Blue Clear in CutOut", ": Erase all blue lines in the Cutout", Cutouts, "Blue Clear in Cutout", nullptr, runCutoutCommand, NoKeys)
COMMAND(MoveGrabHandle, 66, 416, 480, "Move GrabHandle", " [G]: Move the handle point (pivot) for this Cutout", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyG, kNoShift).at(40, 3)))
COMMAND(GetCutoutBack, 55, 192, 448, "Get Cutout Back", " [B]: Get last picked up Cutout back", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyB).at(43, 2)))
COMMAND(TransformHistoryBack, 103, 704, 256, "Transform-History Back", " [N]: Go back to the previous transformation of the Cutout", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyN).at(43, 0)))
COMMAND(TransformHistoryForward, 104, 704, 288, "Transform-History Forward", " [M]: Go to the next Cutout transformation in the history-buffer", Cutouts, nullptr, nullptr, runCutoutCommand, Keys(on(KeyM).at(43, 1)))

// Lighttable
COMMAND(ToggleLight, 24, 128, 256, "Toggle Light", " [Space]: Switch on (or off) the backlighting, making neighbouring frames visible", Lighttable, nullptr, nullptr, toggleLight, Keys(on(KeySpace, kNoShift).at(34, 0)))
COMMAND(LightSetup, 93, 512, 96, "Light Setup", " [Shift Space]: Use the LightSetup Screen to tweak the light table settings", Lighttable, nullptr, nullptr, lightSetup, Keys(on(KeySpace, kShift).at(34, 1)))
COMMAND(ToggleEditLayout, 23, 64, 256, "Toggle Edit Layout", " [Shift L]: Goto the Layout sheet, drawing red", Lighttable, nullptr, nullptr, toggleEditLayout, Keys(on(KeyL, kShift).at(32, 0)))
COMMAND(ToggleLayout, 22, 0, 256, "Toggle Layout", " [L]: Switch on (or off) the red Layout layer", Lighttable, nullptr, nullptr, toggleLayout, Keys(on(KeyL, kNoShift).at(32, 1)))
COMMAND(UseLightPreset1, 97, 256, 128, "Use LightPreset1", " [Alt 1]: Use previously stored settings for the light table", Lighttable, nullptr, nullptr, useLightPreset, Keys(on(Key1, kAlt).at(2, 0)))
COMMAND(UseLightPreset2, 98, 320, 128, "Use LightPreset2", " [Alt 2]: Use previously stored settings for the light table", Lighttable, nullptr, nullptr, useLightPreset, Keys(on(Key2, kAlt).at(2, 1)))
COMMAND(UseLightPreset3, 99, 384, 128, "Use LightPreset3", " [Alt 3]: Use previously stored settings for the light table", Lighttable, nullptr, nullptr, useLightPreset, Keys(on(Key3, kAlt).at(2, 2)))
COMMAND(UseLightPreset4, 100, 640, 224, "Use LightPreset4", " [Alt 4]: Use previously stored settings for the light table", Lighttable, nullptr, nullptr, useLightPreset, Keys(on(Key4, kAlt).at(2, 3)))
COMMAND(UseLightPreset5, 101, 704, 224, "Use LightPreset5", " [Alt 5]: Use previously stored settings for the light table", Lighttable, nullptr, nullptr, useLightPreset, Keys(on(Key5, kAlt).at(2, 4)))
COMMAND(LightFactorySetting, 102, 704, 96, "Light FactorySetting", " [Alt 6]: Use the default (factory) settings for the light table", Lighttable, nullptr, nullptr, lightFactorySetting, Keys(on(Key6, kAlt).at(2, 5)))

// Other Functions
COMMAND(ToggleXStripMode, 109, 608, 416, "Toggle X-Strip Mode", ": Switch between Slide-Mode and Add-Clones-Mode in the X-Strip", Other, nullptr, nullptr, toggleXStripMode, NoKeys)
COMMAND(ToggleSound, 84, 128, 288, "Toggle Sound", " [F8]: Switch off (or on) loaded sound", Other, nullptr, nullptr, toggleSound, Keys(on(KeyF8).at(48)))
COMMAND(SetSoundStart, 106, 320, 32, "Set Sound Start", ": Make current frame the starting point of the sound", Other, nullptr, nullptr, setSoundStart, NoKeys)
COMMAND(ToggleFieldGuide, 85, 576, 96, "Toggle FieldGuide (SafeArea)", " [F]: Display indicators for the television Safe Area", Other, nullptr, nullptr, toggleFieldGuide, Keys(on(KeyF, kNoShift).at(44)))
COMMAND(Zoom, 58, 128, 352, "Zoom", " [Z]: Redefine the on-screen working area, making detailed drawing easier", Other, nullptr, nullptr, runCutoutCommand, Keys(on(KeyZ, kNoShift).at(40, 2)))
COMMAND(Undo, 37, 0, 448, "Undo", " [U]/[Ctrl Z]: Undo strokes etc. Press again for multiple undos", Other, nullptr, nullptr, undo, Keys(anyOf(kNoShift, false, {KeyZ, kCtrl}, {KeyU}).at(26)))
COMMAND(Redo, 38, 64, 448, "Redo", " [Shift U]/[Shift Ctrl Z]: Redo, what was undone", Other, nullptr, "[Shift U] or [Ctrl Shift Z]", redo, Keys(anyOf(kShift, false, {KeyZ, kCtrl}, {KeyU}).at(27)))
COMMAND(Escape, 41, 128, 480, "Escape", " [Esc]: Escape from, or cancel, a process", Other, nullptr, nullptr, runCutoutCommand, Keys(on(KeyEsc).at(3)))
// The board-area screen has no key: placed from here is the only way to reach it.
COMMAND(BoardArea, 73, 384, 192, "BoardArea", ": Define the working area of the digitizer Board", Other, nullptr, nullptr, boardArea, NoKeys)
COMMAND(Setup, 92, 448, 96, "Setup", " [F10]: Use the Setup Screen to customise the interface for your needs", Other, nullptr, nullptr, setup, Keys(on(KeyF10).at(46)))
COMMAND(About, 40, 64, 480, "About", " [F11]: Display various info, including web-links and RAM usage", Other, nullptr, nullptr, about, Keys(on(KeyF11, kNoShift).at(47)))
COMMAND(ExitLmv, 54, 128, 448, "Exit LMV", " [F12]/[Alt F4]: Leave Lumivane, without saving", Other, nullptr, nullptr, exitLmv, NoKeys)

// Not in the setup list.
COMMAND(MoveCutout, 34, 0, 416, "(Move cutout)", "(Move cutout)", Unlisted, nullptr, nullptr, runCutoutCommand, NoKeys)
COMMAND(ToggleGui, 88, 256, 64, "Toggle GUI", " [Tab]: Hide (or show) the Graphical User Interface", Unlisted, nullptr, nullptr, toggleGui, NoKeys)
COMMAND(Minimize, 108, 320, 64, "Minimize", " [Alt Tab]: Minimize LMV and return to Windows", Unlisted, nullptr, nullptr, minimize, NoKeys)
// Select and show layers: commands with no name, icon or tooltip; only the command cells
// of a configuration hold them.
COMMAND(SelectLayer0, 110, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(SelectLayer1, 111, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(SelectLayer2, 112, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(SelectLayer3, 113, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(SelectLayer4, 114, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(SelectLayer5, 115, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, selectLayer, NoKeys)
COMMAND(ShowLayer0, 116, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
COMMAND(ShowLayer1, 117, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
COMMAND(ShowLayer2, 118, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
COMMAND(ShowLayer3, 119, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
COMMAND(ShowLayer4, 120, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
COMMAND(ShowLayer5, 121, -1, -1, nullptr, nullptr, Unlisted, nullptr, nullptr, toggleLayerShown, NoKeys)
// clang-format on
