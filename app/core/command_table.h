#pragma once
// The command table: every action of the desk is a command id, and ids 0..109 each have one row
// here with the command's icon in the interface atlas, its name and its help text. The status
// line, the tooltip and the icon drawer read the rows; the dispatcher does not. The rows are the
// one place of these: the picture generator paints each icon where its row says, and the setup
// screen's command list shows the rows' names and the keys their help texts name.
//
// Ids 110..121 (select and show layers) are commands too, but they have no row: no name, no
// icon and no tooltip. Every other id is no command at all.

#include <cstdint>
#include <string_view>

// One row of the command table.
struct CommandInfo {
    // The command's 32 x 32 icon in the atlas; the highlighted icon lies at iconX + 32.
    int32_t iconX;
    int32_t iconY;
    // Shown on the status line and in tooltips.
    const char* name;
    // Shown after the name on the status line: as a rule a blank, the key label in brackets, a
    // colon and a sentence. The key labels are text only; the key bindings decide which keys
    // really run a command, and a test holds the two together.
    const char* help;
};

constexpr int kCommandTableSize = 110;

// The command ids. Each command travels with an int32 option, 0 by default.
enum CommandId : int32_t {
    // The empty slot of menus, the tool column, the marking menus and the single functions;
    // running it does nothing.
    CmdNone = 0,
    CmdLoad = 1,
    CmdNew = 2,
    CmdSaveAs = 3,
    CmdLoadCutout = 4,
    CmdSaveCutout = 5,
    CmdStepBack = 6,     // option: StepOption
    CmdStepForward = 7,  // option: StepOption
    CmdGotoInputNumber = 8,
    CmdPlayLoop = 9,
    CmdPlayOnce = 10,
    CmdPlayOscillate = 11,
    CmdStepCutoutBack = 12,
    CmdStepCutoutForward = 13,
    CmdGotoStart = 14,
    CmdGotoEnd = 15,
    CmdGotoLastInput = 16,
    CmdPlayLoopReverse = 17,
    CmdPlayOnceReverse = 18,
    CmdPlayOscillateReverse = 19,
    CmdGotoCutoutStart = 20,
    CmdGotoCutoutEnd = 21,
    CmdToggleLayout = 22,
    CmdToggleEditLayout = 23,
    CmdToggleLight = 24,
    CmdToggleDrawErase = 25,
    CmdToggleBlackBlue = 26,
    CmdCopyAnimCutout = 27,  // option: the flip mode, 0 forward, 1 backwards, 2 oscillate
    CmdCopyStillCutout = 28,
    CmdAddFrameCopy = 29,
    CmdDeleteFrame = 30,  // option: FrameScope, ScopeAllLayers too
    CmdBlueToBlack = 31,  // option: FrameScope
    CmdBlackToBlue = 32,  // option: FrameScope
    CmdClearBlue = 33,    // option: FrameScope
    CmdMoveCutout = 34,
    CmdRotateCutout = 35,
    CmdScaleCutout = 36,  // option: ScaleOption
    CmdUndo = 37,
    CmdRedo = 38,
    CmdClearMakingBlank = 39,  // option: FrameScope
    CmdAbout = 40,
    CmdEscape = 41,
    CmdLoadSound = 42,
    CmdUsePenPreset1 = 43,  // .. CmdUsePenPreset5 = 47
    CmdUsePenPreset2 = 44,
    CmdUsePenPreset3 = 45,
    CmdUsePenPreset4 = 46,
    CmdUsePenPreset5 = 47,
    CmdCutAnimCutout = 48,  // option: flip mode as for CmdCopyAnimCutout
    CmdCutStillCutout = 49,
    CmdRangeStartBack = 50,
    CmdRangeStartForward = 51,
    CmdRangeEndBack = 52,
    CmdRangeEndForward = 53,
    CmdExitLmv = 54,
    CmdGetCutoutBack = 55,
    CmdMirrorCutoutHorizontally = 56,
    CmdMirrorCutoutVertically = 57,
    CmdZoom = 58,
    CmdBlueToBlackInCutout = 59,
    CmdBlackToBlueInCutout = 60,
    CmdBlueClearInCutout = 61,
    CmdShearCutout = 62,
    // Set PenPreset4 and 5 are 78 and 79: the five Set ids are not consecutive.
    CmdSetPenPreset1 = 63,
    CmdSetPenPreset2 = 64,
    CmdSetPenPreset3 = 65,
    CmdMoveGrabHandle = 66,
    CmdToggleAntiAlias = 67,
    CmdCycleRange = 68,
    CmdStretchRange = 69,  // option: 0, 1, 2 = one, two, three clones
    CmdRangeStartToFirst = 70,
    CmdRangeEndToLast = 71,
    CmdAddBlankFrame = 72,  // option: CloneRunOption
    CmdBoardArea = 73,
    CmdSetProject = 74,
    CmdSaveLayout = 75,
    CmdLoadConfig = 76,
    CmdToggleInverse = 77,
    CmdSetPenPreset4 = 78,
    CmdSetPenPreset5 = 79,
    CmdPresentationPlayLoop = 80,
    CmdPresentationPlayOnce = 81,
    CmdPresentationPlayLoopReverse = 82,
    CmdPresentationPlayOnceReverse = 83,
    CmdToggleSound = 84,
    CmdToggleFieldGuide = 85,
    CmdRangeStartToCurrent = 86,  // option: CloneRunOption
    CmdRangeEndToCurrent = 87,    // option: CloneRunOption
    CmdToggleGui = 88,
    CmdCopyRangeToCurrent = 89,
    CmdStepBackSkippingClones = 90,
    CmdStepForwardSkippingClones = 91,
    CmdSetup = 92,
    CmdLightSetup = 93,
    CmdNewProject = 94,
    CmdSaveConfig = 95,
    CmdLoadLayout = 96,
    CmdUseLightPreset1 = 97,  // .. CmdUseLightPreset5 = 101
    CmdUseLightPreset2 = 98,
    CmdUseLightPreset3 = 99,
    CmdUseLightPreset4 = 100,
    CmdUseLightPreset5 = 101,
    CmdLightFactorySetting = 102,
    CmdTransformHistoryBack = 103,
    CmdTransformHistoryForward = 104,
    CmdSave = 105,
    CmdSetSoundStart = 106,
    CmdClearMakingClone = 107,
    CmdMinimize = 108,
    CmdToggleXStripMode = 109,
    // Layer commands without a table row; only the command cells of a configuration hold them.
    CmdSelectLayer0 = 110,  // .. 115: select layer 0..5
    CmdShowLayer0 = 116,    // .. 121: show or hide layer 0..5
    kCommandIdCount = 122,  // ids 0..121 are commands
};

// The options commands take besides the default 0. Key bindings, option popups and the
// dispatcher's own calls pass them; the option popup's three choices are options 0, 1 and 2.

// Which frames Delete Frame, Clear making Blank, Blue to Black, Black to Blue and Clear Blue
// work on.
enum FrameScope : int32_t {
    ScopeFrame = 0,      // the current frame
    ScopeRange = 1,      // the frames of the range
    ScopeAllFrames = 2,  // every frame of the layer
    ScopeAllLayers = 3,  // Delete Frame only: every frame but the first, on every layer
};

// Step Back and Step Forward.
enum StepOption : int32_t {
    StepEveryFrame = 0,
    StepSkippingClones = 1,  // on to the next original frame
};

// Add Blank Frame, RangeStart to Current and RangeEnd to Current: at the current frame, or at
// the edge of its clone run (after the run's last clone; the run's original for RangeStart, its
// last clone for RangeEnd).
enum CloneRunOption : int32_t {
    AtCurrentFrame = 0,
    AtCloneRunEdge = 1,
};

// Scale Cutout: the modifier keys choose the scale mode, or the option popup has stored it.
enum ScaleOption : int32_t {
    ScaleModeFromKeys = 0,
    ScaleModeFromPopup = 1,
};

// The rows, indexed by command id.
extern const CommandInfo g_commandTable[kCommandTableSize];

// The row of a command; null for ids outside 0..109, which have no name, icon or tooltip.
const CommandInfo* commandInfo(int32_t id);

// The keys a help text names before its colon, as written there ("[1]/[Left]/[Up]" of
// " [1]/[Left]/[Up]: Flip one frame back in my animation"); empty when it names none.
std::string_view helpKeyLabel(const char* help);
