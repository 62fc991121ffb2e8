// The top bar: the status line, the title and the state pieces. Also the command icons that
// the tool column, the menus and the setup screens share.
//
// The status line and the title are worked out every call; the bar is painted whole only when
// any of it changed (desk_panels.h).

#include "workspace/top_bar.h"

#include <cstdio>
#include <cstring>

#include "engine/atlas.h"
#include "engine/command_table.h"
#include "engine/overlays.h"
#include "engine/pixel.h"
#include "engine/press_rules.h"
#include "engine/shown_text.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"
#include "workspace/label_button.h"

namespace {

constexpr int kTopBarHeight = 12;
// The setup button.
constexpr int kSetupButtonLeft = 684;
constexpr int kSetupButtonRight = 716;
constexpr int32_t kSetupButton = 0;
constexpr int kTitleX = 408;
constexpr int kTitleMaxName = 20;  // longer animation names are cut and get "..."
// The title's ink ends left of the first user-menu button at x 596. A text's width counts the
// blank column that closes each glyph, so its last ink lies a column before it ends.
constexpr int kUserMenuButtonX = 596;
constexpr int kTitleRoom = kUserMenuButtonX + 1 - kTitleX;

// The pen piece's forms, by what the pen does.
enum PenPiece : int32_t { PenBlack, PenBlue, PenRed, PenEraser };
// The sound slot's forms.
enum SoundPiece : int32_t { SoundNoOutput, SoundPlaying, SoundMuted, SoundNothingLoaded };

// A state piece: where it lands on the bar and its rectangle in the atlas.
struct BarPiece {
    int screenX;
    AtlasPiece source;
};
constexpr BarPiece kSetupLit{684, AtlasSetupLit};
constexpr BarPiece kBlankSlot{718, AtlasStateBlank};
constexpr BarPiece kPenPieces[4] = {
    {731, AtlasPenBlack}, {731, AtlasPenBlue}, {731, AtlasPenRed}, {731, AtlasPenEraser}};
constexpr BarPiece kLightPieces[2] = {{747, AtlasLightOff}, {747, AtlasLightOn}};
constexpr BarPiece kLayoutPieces[2] = {{759, AtlasLayoutOff}, {759, AtlasLayoutOn}};
constexpr BarPiece kSoundPieces[3] = {
    {785, AtlasSoundNoOutput}, {785, AtlasSoundPlaying}, {785, AtlasSoundMuted}};
constexpr uint8_t kNoSoundFill = 7;

void copyText(char* to, size_t size, const char* from) {
    std::snprintf(to, size, "%s", from != nullptr ? from : "");
}

}  // namespace

void drawSkinIcon(Picture* atlas, int32_t command, int x, int y, int32_t highlighted,
                  int32_t drawEmpty) {
    const CommandInfo* info = commandInfo(command);
    // The layer commands and ids outside the table have no icon; the empty slot has one that
    // only the setup screen's grids show.
    if (info == nullptr || atlas == nullptr) return;
    if (command == CmdNone && drawEmpty == 0) return;
    atlas->setPosition(x, y);
    atlas->drawPart(info->iconX + (highlighted != 0 ? kAtlasIconHighlightOffset : 0), info->iconY,
                    kAtlasIconSize, kAtlasIconSize);
}

TopBarSignature TopBar::state(DeskContext& desk, const DeskPanels& panels) {
    TopBarSignature now;
    std::memset(&now, 0, sizeof now);

    // The status line: the command under the pen, or the state's notice, the later rule
    // winning; no text when none applies.
    const int32_t hoveredCommand = panels.tooltips.hoveredCommand();
    const CommandInfo* hovered =
        hoveredCommand != 0 && desk.onDesk() ? commandInfo(hoveredCommand) : nullptr;
    const bool popupOpen = panels.optionPopup.open != 0;
    if (popupOpen) {
        copyText(now.status, sizeof now.status,
                 "Select an option from the menu and release the pen to select");
    } else if (panels.userMenus.moving() != kNoUserMenu) {
        // A user menu dragged by its title bar: the line stays empty.
    } else if (hovered != nullptr) {
        now.statusIsCommand = 1;
        copyText(now.status, sizeof now.status, hovered->name);
        copyText(now.help, sizeof now.help, hovered->help);
    } else {
        const DeskActivity activity = desk.activity();
        if (activity.playing)
            copyText(now.status, sizeof now.status, "Playing.. press ESC or tap pen to stop");
        if (activity.jobTitle != nullptr) {
            if (activity.jobPercent != 0) {
                std::snprintf(now.status, sizeof now.status, "%s: %i%% complete", activity.jobTitle,
                              activity.jobPercent);
            } else {
                std::snprintf(now.status, sizeof now.status, "%s...", activity.jobTitle);
            }
        }
        if (activity.editingGrabHandle)
            copyText(now.status, sizeof now.status, "Drag to reposition the Grab Handle");
    }
    // Names reach the bar as they are on disk (a job's file, the project, the animation): a
    // byte the font has no letter for shows as a '?', as in the file window.
    showGlyphlessAsPlaceholder(now.status);
    showGlyphlessAsPlaceholder(now.help);
    copyText(statusText_, sizeof statusText_, now.status);

    // The title gives way to the command's help while the pen hovers over an icon.
    now.showTitle = panels.tooltips.hoverActive() || popupOpen ? 0 : 1;
    const char* projectName = desk.projectName();
    const char* animationName = desk.animationName();
    if (std::strlen(animationName) > static_cast<size_t>(kTitleMaxName)) {
        std::snprintf(now.title, sizeof now.title, "%s : %.*s...", projectName, kTitleMaxName,
                      animationName);
    } else {
        std::snprintf(now.title, sizeof now.title, "%s : %s", projectName, animationName);
    }
    showGlyphlessAsPlaceholder(now.title);
    // A long project name would run the title into the buttons: the whole title is then cut
    // where it still fits with "..." after it.
    if (desk.textWidth(now.title) > kTitleRoom) {
        char whole[sizeof now.title];
        std::snprintf(whole, sizeof whole, "%s : %s", projectName, animationName);
        int keep = static_cast<int>(std::strlen(whole));
        do {
            --keep;
            std::snprintf(now.title, sizeof now.title, "%.*s...", keep, whole);
        } while (keep > 0 && desk.textWidth(now.title) > kTitleRoom);
        showGlyphlessAsPlaceholder(now.title);
    }

    for (int k = 0; k < 4; ++k) now.userMenuLit[k] = panels.userMenus.shown(k) ? 1 : 0;
    const DeskIndicators indicators = desk.indicators();
    now.setupLit = setupPressed_ ? 1 : 0;
    if (desk.eraserTool()) {
        now.penPiece = PenEraser;
    } else if (indicators.penColour == 0xBF) {
        now.penPiece = PenBlue;
    } else if (indicators.penColour == 0xFF) {
        now.penPiece = PenRed;
    } else {
        now.penPiece = PenBlack;
    }
    now.lightOn = indicators.lightOn ? 1 : 0;
    now.layoutShown = indicators.layoutShown ? 1 : 0;
    if (!indicators.soundOutput) {
        now.soundPiece = SoundNoOutput;
    } else if (indicators.soundLoaded) {
        now.soundPiece = indicators.soundMuted ? SoundMuted : SoundPlaying;
    } else {
        now.soundPiece = SoundNothingLoaded;
    }
    return now;
}

void TopBar::update(DeskContext& desk, const DeskPanels& panels) {
    if (panels.interfaceHidden) {
        shown_.invalidate();
        return;
    }
    const TopBarSignature now = state(desk, panels);
    if (!shown_.needsPaint(now) || desk.skin() == nullptr) return;

    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid() || screen.height < kTopBarHeight) {
        g_screen.releasePixels();
        return;
    }
    Surface bar = screen;
    bar.height = kTopBarHeight;
    Picture& atlas = *desk.skin();
    auto drawAt = [&](int screenX, const AtlasRect& r) {
        atlas.setPosition(screenX, 0);
        atlas.drawPartOn(bar, r.x, r.y, r.w, r.h);
    };
    auto draw = [&](const BarPiece& piece) { drawAt(piece.screenX, atlasRect(piece.source)); };
    // The bar's own background, with the unlit buttons, under everything else.
    drawAt(0, atlasRect(AtlasTopBar));

    if (now.statusIsCommand != 0) {
        desk.drawText(now.status, 2, 1);
        desk.drawLabelText(now.help, 2 + desk.textWidth(now.status), 1);
    } else if (now.status[0] != '\0') {
        desk.drawText(now.status, 2, 1);
    }
    if (now.showTitle != 0) desk.drawText(now.title, kTitleX, 1);

    for (int k = 0; k < 4; ++k)
        if (now.userMenuLit[k] != 0)
            drawAt(kUserMenuButtonX + kUserMenuLitPitch * k, atlasCell(AtlasUserMenuLit, k));
    if (now.setupLit != 0) draw(kSetupLit);
    draw(kBlankSlot);
    draw(kPenPieces[now.penPiece]);
    draw(kLightPieces[now.lightOn]);
    draw(kLayoutPieces[now.layoutShown]);
    if (now.soundPiece == SoundNothingLoaded) {
        fillScreenRect(bar, 785, 0, 13, 10, kNoSoundFill);
    } else {
        draw(kSoundPieces[now.soundPiece]);
    }
    g_screen.releasePixels();
}

void TopBar::handleSetupButton(DeskContext& desk, const DeskPanels& panels) {
    const InputRecord& in = desk.input();
    const PenEdge edge = takePenEdge(in.button, setupPenWasDown_);
    const bool usable = desk.onDesk() && !panels.stylusButtons.menuOpen() && desk.panelsTakePen() &&
                        !panels.interfaceHidden;
    const bool onButton =
        kSetupButtonLeft <= in.x && in.x <= kSetupButtonRight && in.y < kTopBarHeight;
    const int32_t acted =
        setupPress_.update(edge, onButton ? kSetupButton : TapPress::kNoTarget, usable);
    setupPressed_ = setupPress_.armed();
    // The screen repaints itself whole when it comes; the zoom view is saved for its end.
    if (acted == kSetupButton && usable) desk.openSetupScreen();
}
