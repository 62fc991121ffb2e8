// The light setup screen: the background picture with the check boxes as widgets, and the
// sliders, swatches and preset buttons drawn over it every step from the atlas.

#include "workspace/light_setup_screen.h"

#include <algorithm>
#include <iterator>

#include "app/desk_settings.h"
#include "app/screen_context.h"
#include "engine/command_table.h"
#include "engine/input_record.h"
#include "engine/key_codes.h"
#include "engine/overlays.h"
#include "engine/palettes.h"
#include "engine/pixel.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/label_button.h"

namespace {

// The ids the widgets give back through popEvent. The option boxes map onto lightOptions by id -
// BoxOption0, so box 14 is lightOptions[3]. The slot boxes count up from BoxSlot, so screen slot 3
// reports id 103.
enum LightSetupWidget : int32_t {
    ButtonOk = 2,
    ButtonCancel = 3,
    BoxLightOn = 10,
    BoxOption0 = 11,  // "LIG0" .. "LIG4" are boxes 11..15
    BoxOption1 = 12,
    BoxOption2 = 13,
    BoxOption4 = 15,
    BoxShowLayout = 16,
    BoxSlot = 100,  // + screen slot
};

struct BoxPlace {
    int32_t id, x, y;
};
// Entry i gets values[i] in prepare(), so this order (light on, the five options, show layout)
// must match that array.
constexpr BoxPlace kOptionBoxes[] = {{BoxLightOn, 33, 38},    {11, 33, 86},  {12, 33, 110},
                                     {13, 33, 134},           {14, 33, 182}, {15, 33, 230},
                                     {BoxShowLayout, 753, 38}};

// The slot columns: check box, swatch, track and knob; the band repainted when a slot moves.
constexpr int kSlotBoxY = 286;
// Offsets from a slot's column x. The repainted band starts 4 left of it and runs from y 279 to
// 489, which covers the check box, the swatch and the track (361 + 128 = 489).
constexpr int kSwatchDx = -4, kSwatchY = 314, kSwatchW = 22, kSwatchH = 30;
constexpr int kTrackY = 361, kTrackW = 16, kTrackH = 128;
constexpr int kKnobTop = 365, kKnobH = 26;
constexpr int kColumnDx = -4, kColumnY = 279, kColumnW = 24, kColumnH = 210;
// The tint slider.
constexpr int kTintX = 754, kTintTrackY = 113, kTintKnobTop = 117;
// The tint knob's hit zone starts 5 left of its track and is wider than the slot knobs' 16.
constexpr int kTintHitX = 749, kTintHitW = 20;
constexpr int kTintSwatchX = 749, kTintSwatchY = 66;
// The eleven buttons, 32 x 32 on the bottom row: 1..5 use a preset (the command icons), 6 the
// factory setting, 7..11 store into a preset.
constexpr int kButtonY = 560, kButtonSize = 32;
constexpr int kButtonCount = 11;
constexpr int kUsePresetX = 512, kFactoryX = 672, kStorePresetX = 96;

// For example, button 3 is at 512 + 64 = 576 and button 9 at 96 + 64 = 160. The five use buttons
// end at 672, where the factory button sits.
int buttonX(int button) {
    if (button <= 5) return kUsePresetX + 32 * (button - 1);
    if (button == 6) return kFactoryX;
    return kStorePresetX + 32 * (button - 7);
}

// The right and bottom edges are exclusive.
bool inside(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

// Nothing is drawn without an atlas.
void drawAtlas(Picture* atlas, int sourceX, int sourceY, int w, int h, int x, int y) {
    if (atlas == nullptr) return;
    atlas->setPosition(x, y);
    atlas->drawPart(sourceX, sourceY, w, h);
}

void drawAtlas(Picture* atlas, const AtlasRect& r, int x, int y) {
    drawAtlas(atlas, r.x, r.y, r.w, r.h, x, y);
}

// Writes the palette index straight into the locked screen pixels, for the swatches that have no
// atlas cell.
void fill(int x, int y, int w, int h, uint8_t index) {
    const Surface screen = g_screen.lockSurfaceView();
    if (screen.valid()) fillScreenRect(screen, x, y, w, h, index);
    g_screen.releasePixels();
}

}  // namespace

// The pen starts at the input position, so the first step's press and hit tests have a previous
// position to compare with.
LightSetupScreen::LightSetupScreen(LightSetupContext& context, const InputRecord& input)
    : GuiScreen(800, 600), context_(context), penX_(input.x), penY_(input.y) {
    useDefaultSkin();
}

// Source and target rectangles are the same, so any queued rectangle gets back exactly the picture
// that lay under it.
void LightSetupScreen::drawBackground(int x, int y, int w, int h) {
    Picture* background = context_.background();
    if (background == nullptr) return;
    background->setPosition(x, y);
    background->drawPart(x, y, w, h);
}

// While pressed, the source moves right by kAtlasIconHighlightOffset. The icon is queued whether
// or not it changed.
void LightSetupScreen::drawIcon(int atlasX, int atlasY, int x, int y, bool isPressed) {
    drawAtlas(context_.skin(), atlasX + (isPressed ? kAtlasIconHighlightOffset : 0), atlasY,
              kButtonSize, kButtonSize, x, y);
    addDirtyRect(x, y, kButtonSize, kButtonSize, true);
}

// An edge, not a level: penButton_ holds the previous step's button, which run() stores at the end
// of each step.
bool LightSetupScreen::pressed(const InputRecord& input) const {
    return input.button != 0 && penButton_ == 0;
}

// Each of the eight boxes goes to the column of its slot's current offset. dragSlot and
// buttonReleased call this again after slots move.
void LightSetupScreen::placeSlotBoxes() {
    for (int s = 0; s < kLightSetupSlots; ++s)
        setCheckbox(BoxSlot + s, slotColumnX(slots[s].offset), kSlotBoxY, "", slots[s].enabled);
}

void LightSetupScreen::queueSlotColumn(int offset) {
    addDirtyRect(slotColumnX(offset) + kColumnDx, kColumnY, kColumnW, kColumnH, true);
}

// The first step after opening: the working copy from the live settings, the widgets anew, the
// screen in the normal layout-edit palette (its swatches show the pencil and layout ramps
// untinted and positive).
void LightSetupScreen::prepare() {
    // The palette is built before it is sent to the screen. The full repaint then shows every part
    // in it.
    applyLayoutEditPalette(context_.palettes());
    g_screen.setPalette(context_.palettes().normal.bytes(), 0, 256);
    addDirtyRect(0, 0, 800, 600, true);
    clearWidgets();
    pressedButton = 0;
    dragging = 0;
    // The knob place is derived from the stored tint, so the slider opens where the setting is.
    tint = context_.lightTable().layoutTint;
    tintKnob = tintPosition(tint);
    // The sliders work on this copy; only storeAndClose writes it back to the preset.
    workingSlotsFrom(context_.lightTable().preset, slots);
    setIconButton(ButtonOk, 0, 536, "OK");
    setIconButton(ButtonCancel, 736, 536, "Cancel");
    const int32_t values[] = {context_.lightTable().on,
                              context_.settings().lightOptions[0],
                              context_.settings().lightOptions[1],
                              context_.settings().lightOptions[2],
                              context_.settings().lightOptions[3],
                              context_.settings().lightOptions[4],
                              context_.showLayout()};
    for (size_t i = 0; i < std::size(kOptionBoxes); ++i)
        setCheckbox(kOptionBoxes[i].id, kOptionBoxes[i].x, kOptionBoxes[i].y, "", values[i]);
    placeSlotBoxes();
    // Cleared so prepare runs once per opening; close() sets it again.
    opening = 0;
}

// Check boxes act on the live settings at once; they are not held in the working copy. For
// example, ticking LIG1 (id 12) sets lightOptions[1] = 1, unticks box 13 and sets lightOptions[2]
// = 0.
void LightSetupScreen::takeCheckboxEvent(int32_t id, int32_t value) {
    if (id == BoxLightOn) {
        context_.lightTable().on = value;
    } else if (id == BoxShowLayout) {
        context_.setShowLayout(value);
    } else if (id >= BoxOption0 && id <= BoxOption4) {
        context_.settings().lightOptions[id - BoxOption0] = value;
        // "LIG1" and "LIG2" exclude each other.
        if (value != 0 && (id == BoxOption1 || id == BoxOption2)) {
            const int32_t other = id == BoxOption1 ? BoxOption2 : BoxOption1;
            setCheckbox(other, kKeepPosition, kKeepPosition, "", 0);
            context_.settings().lightOptions[other - BoxOption0] = 0;
        }
    } else if (id >= BoxSlot && id < BoxSlot + kLightSetupSlots) {
        // Switching a slot repaints its track and swatch from the background. drawSlots skips
        // disabled slots, so an unticked slot's slider disappears.
        LightSetupSlot& slot = slots[id - BoxSlot];
        slot.enabled = value;
        addDirtyRect(slotColumnX(slot.offset), kTrackY, kTrackW, kTrackH, true);
        addDirtyRect(slotColumnX(slot.offset) + kSwatchDx, kSwatchY, kSwatchW + 2, kSwatchH, true);
    }
}

// Esc and Space are cleared from the key state, so later code in this step does not see the keys
// that closed the screen.
void LightSetupScreen::storeAndClose(InputRecord& input) {
    context_.lightTable().layoutTint = tint;
    storeWorkingSlots(slots, context_.lightTable().preset);
    input.keys.down[KeyEsc] = 0;
    input.keys.down[KeySpace] = 0;
}

// The whole canvas is marked for repaint because the screen covered it. The 0 is what run()
// returns.
int32_t LightSetupScreen::close() {
    context_.markCanvasDirty(0, 0, kFrameWidth, kFrameHeight);
    opening = 1;
    return 0;
}

// Draws at the knob's current place. A fresh press on the knob starts a drag, but only when no
// other drag is running. grabY is the pen's offset inside the knob, which keeps the same point of
// the knob under the pen while it moves.
void LightSetupScreen::drawTint(const InputRecord& input) {
    Picture* atlas = context_.skin();
    drawAtlas(atlas, atlasRect(AtlasLightTrack), kTintX, kTintTrackY);
    drawAtlas(atlas, atlasRect(AtlasLightKnob), kTintX, kTintKnobTop + tintKnob);
    fill(kTintSwatchX, kTintSwatchY, kSwatchW, kSwatchH, tintSwatchIndex(tint));
    if (dragging == 0 && pressed(input) &&
        inside(penX_, penY_, kTintHitX, kTintKnobTop + tintKnob, kTintHitW, kKnobH)) {
        dragging = 9;
        grabX = penX_ - kTintHitX;
        grabY = penY_ - tintKnob - kTintKnobTop;
    }
}

// A press on a knob grabs it (grabbedKnob 1). A press elsewhere on the track between y 365 and 485
// grabs the track (0), which moves the slot only sideways. Once one slot is grabbed, dragging is
// nonzero and the later slots skip their tests. For example, grabbing slot 2 sets dragging to 3.
void LightSetupScreen::drawSlots(const InputRecord& input) {
    Picture* atlas = context_.skin();
    for (int s = 0; s < kLightSetupSlots; ++s) {
        const LightSetupSlot& slot = slots[s];
        if (slot.enabled == 0) continue;
        const int x = slotColumnX(slot.offset);
        drawAtlas(atlas, atlasRect(AtlasLightTrack), x, kTrackY);
        drawAtlas(atlas, atlasRect(AtlasLightKnob), x, kKnobTop + slot.position);
        fill(x + kSwatchDx, kSwatchY, kSwatchW, kSwatchH, slotSwatchIndex(slot.fade));
        if (dragging != 0 || !pressed(input) || penX_ < x || penX_ >= x + kTrackW) continue;
        if (inside(penX_, penY_, x, kKnobTop + slot.position, kTrackW, kKnobH)) {
            grabbedKnob = 1;
        } else if (penY_ >= kKnobTop && penY_ < kKnobTop + 120) {
            grabbedKnob = 0;
        } else {
            continue;
        }
        dragging = s + 1;
        grabX = penX_ - x;
        grabY = penY_ - slot.position - kKnobTop;
    }
}

// The glow is drawn at the knob's old place and queued. The next step's background repaint erases
// it, so the glow is drawn afresh each step.
void LightSetupScreen::dragTint(const InputRecord& input) {
    constexpr int kGlowX = 751, kQueuedX = 743;
    const AtlasRect& glow = atlasRect(AtlasKnobGlowNarrow);
    drawAtlas(context_.skin(), glow, kGlowX, 109 + tintKnob);
    // The repaint reaches to the glow's right edge (x 770), past the slot knobs' 26 pixels:
    // stopping short there left a line of glow over the scale where the knob had been.
    addDirtyRect(kQueuedX, 109 + tintKnob, kGlowX + glow.w - kQueuedX, glow.h, true);
    // The new place comes from the pen y less the grab offset; the tint is then read back from
    // that place.
    tintKnob = knobPosition(input.y, grabY, kTintKnobTop);
    tint = tintAtPosition(tintKnob);
}

// The glow is drawn around the current knob and queued as one 26 x 39 rectangle, which covers
// either glow height.
void LightSetupScreen::dragSlot(const InputRecord& input) {
    const int s = dragging - 1;
    LightSetupSlot& slot = slots[s];
    const int x = slotColumnX(slot.offset);
    // The glow around the knob; grabbed by the track, the shorter one.
    if (grabbedKnob != 0) {
        drawAtlas(context_.skin(), atlasRect(AtlasKnobGlow), x - 6, 357 + slot.position);
    } else {
        drawAtlas(context_.skin(), atlasRect(AtlasKnobGlowShort), x - 6, 361 + slot.position);
    }
    addDirtyRect(x - 6, 357 + slot.position, 26, 39, true);
    // Only a knob grab moves the knob and changes the fade. A track grab leaves both as they are.
    const int position = knobPosition(input.y, grabY, kKnobTop);
    if (grabbedKnob != 0) {
        slot.position = position;
        slot.fade = fadeAtPosition(position);
    }
    // The old column is queued before the move, and the new columns after it, so both the old and
    // the new places are repainted.
    queueSlotColumn(slot.offset);
    moveSlotSideways(slots, s, draggedOffset(input.x, grabX));
    // Slots 0..3 and 4..7 form two groups. A move may shift the other slots of its group, so all
    // four boxes are placed again and their columns queued. For example, s = 5 re-places boxes
    // 104..107.
    const int first = s < 4 ? 0 : 4;
    for (int i = first; i < first + 4; ++i) {
        setCheckbox(BoxSlot + i, slotColumnX(slots[i].offset), kSlotBoxY, "", slots[i].enabled);
        queueSlotColumn(slots[i].offset);
    }
}

// All eleven buttons are drawn every step. A fresh press arms the button under the pen. The button
// fires only if the release comes over that same button; any release disarms it.
void LightSetupScreen::runButtons(const InputRecord& input) {
    for (int b = 1; b <= kButtonCount; ++b) {
        const bool down = pressedButton == b;
        if (b <= 5) {
            drawSkinIcon(context_.skin(), CmdUseLightPreset1 + b - 1, buttonX(b), kButtonY,
                         down ? 1 : 0, 0);
        } else if (b == 6) {
            const CommandInfo* factory = commandInfo(CmdLightFactorySetting);
            drawIcon(factory->iconX, factory->iconY, kFactoryX, kButtonY, down);
        } else {
            const AtlasRect store = atlasCell(AtlasStoreLightPreset, b - 7);
            drawIcon(store.x, store.y, buttonX(b), kButtonY, down);
        }
    }
    if (pressedButton == 0 && pressed(input)) {
        for (int b = 1; b <= kButtonCount; ++b) {
            if (inside(penX_, penY_, buttonX(b), kButtonY, kButtonSize, kButtonSize))
                pressedButton = b;
        }
    }
    if (pressedButton != 0 && input.button == 0) {
        if (inside(penX_, penY_, buttonX(pressedButton), kButtonY, kButtonSize, kButtonSize))
            buttonReleased(pressedButton);
        pressedButton = 0;
    }
}

// Loading a preset (1..5) or the factory setting (6) replaces the working copy. Every column may
// move, so the boxes are placed again and the whole screen repainted. The store buttons write the
// working copy into a preset at once; button 9 stores into preset 2.
void LightSetupScreen::buttonReleased(int button) {
    if (button <= 6) {
        if (button == 6) {
            factoryWorkingSlots(slots);
        } else {
            workingSlotsFrom(context_.settings().lightPresets[button - 1], slots);
        }
        placeSlotBoxes();
        addDirtyRect(0, 0, 800, 600, true);
    } else {
        storeWorkingSlotsInPreset(slots, context_.settings().lightPresets[button - 7]);
    }
}

// The pointer is drawn at the previous step's pen. Its queued rectangle is clamped at 0 and goes
// only on the second list (false).
void LightSetupScreen::drawPointer(const InputRecord& input) {
    if (!input.mouseFocus || !drawArrowPointer(context_.skin(), penX_, penY_)) return;
    addDirtyRect(std::max(penX_ - 16, 0), std::max(penY_ - 16, 0), 32, 33, false);
}

// The order matters: the close checks come before any slider is drawn, so the closing step draws
// nothing more. A grab made in drawTint or drawSlots is dragged within the same step, because the
// drag section follows them.
int32_t LightSetupScreen::run(InputRecord& input) {
    // A full redraw after activation; the first step prepares the screen.
    if (input.redrawAll) {
        addDirtyRect(0, 0, 800, 600, true);
        input.redrawAll = 0;
    }
    if (opening != 0) prepare();
    // The widgets, and one of their events.
    processWidgets(false);
    int32_t id = 0, value = 0;
    const char* text = nullptr;
    if (popEvent(&id, &value, &text)) takeCheckboxEvent(id, value);
    // OK (also Esc and Shift+Space) stores the working copy; Cancel drops it.
    const bool shiftSpace = input.keys.down[KeySpace] != 0 && (input.keys.down[KeyLeftShift] != 0 ||
                                                               input.keys.down[KeyRightShift] != 0);
    // id stays 0 when no event came, so this test falls to the keys then.
    if (id == ButtonOk || shiftSpace || input.keys.down[KeyEsc] != 0) {
        storeAndClose(input);
        return close();
    }
    if (id == ButtonCancel) return close();
    // The sliders, and a press that grabs one.
    drawTint(input);
    drawSlots(input);
    // The drag.
    if (dragging != 0 && input.button == 0) {
        dragging = 0;
        grabbedKnob = 0;
    } else if (dragging == 9) {
        dragTint(input);
    } else if (dragging != 0) {
        dragSlot(input);
    }
    // The buttons, the pointer, and the pen as this step saw it.
    runButtons(input);
    drawPointer(input);
    // Stored last, so the next step's pressed() and hit tests compare against this step.
    penX_ = input.x;
    penY_ = input.y;
    penButton_ = input.button;
    return 1;
}
