// The top bar (y 0..11): the status line at the left, the title in the middle, and at the
// right the lit user-menu and setup buttons and the state icons of the pen, the light table,
// the layout and the sound. Also the command icons that the tool column and the menus share.
//
// The status line and the title are worked out every call; the bar is painted whole, its
// background from the atlas first, only when any of it changed (desk_panels.h).

#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/core/command_table.h"
#include "app/core/overlays.h"
#include "app/desk_panels.h"
#include "app/startup.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "workspace/desk.h"
#include "workspace/label_button.h"

namespace {

constexpr int kTopBarHeight = 12;
constexpr int kTitleX = 408;
constexpr int kTitleMaxName = 20;  // longer animation names are cut and get "..."
// The title's ink ends left of the first user-menu button at x 596. A text's width counts the
// blank column that closes each glyph, so its last ink lies a column before it ends.
constexpr int kTitleRoom = 596 + 1 - kTitleX;

// The pen piece's forms, by what the pen does.
enum PenPiece : int32_t { PenBlack, PenBlue, PenRed, PenEraser };
// The sound slot's forms.
enum SoundPiece : int32_t { SoundNoOutput, SoundPlaying, SoundMuted, SoundNothingLoaded };

struct BarPiece {
    int screenX;
    int x, y, w;
};
constexpr BarPiece kUserMenuLit[4] = {
    {596, 262, 268, 22}, {618, 284, 268, 22}, {640, 306, 268, 22}, {662, 328, 268, 22}};
constexpr BarPiece kSetupLit{684, 350, 268, 33};
constexpr BarPiece kBlankSlot{718, 283, 285, 13};
constexpr BarPiece kPenPieces[4] = {
    {731, 261, 285, 15}, {731, 261, 297, 15}, {731, 261, 309, 15}, {731, 261, 321, 15}};
constexpr BarPiece kLightPieces[2] = {{747, 283, 285, 12}, {747, 283, 297, 12}};
constexpr BarPiece kLayoutPieces[2] = {{759, 283, 285, 15}, {759, 283, 309, 15}};
constexpr BarPiece kSoundPieces[3] = {
    {785, 315, 285, 13}, {785, 315, 309, 13}, {785, 315, 297, 13}};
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
    atlas->drawPart(info->iconX + (highlighted != 0 ? 32 : 0), info->iconY, 32, 32);
}

TopBarSignature Application::topBarState() {
    TopBarSignature now;
    std::memset(&now, 0, sizeof now);

    // The status line: the command under the pen, or the state's notice, the later rule
    // winning; no text when none applies.
    const CommandInfo* hovered =
        desk.hoverActive != 0 && desk.hoveredCommand != 0 && screenMode == ModeDesk
            ? commandInfo(desk.hoveredCommand)
            : nullptr;
    if (deskPanels().optionPopup.open != 0) {
        copyText(now.status, sizeof now.status,
                 "Select an option from the menu and release the pen to select");
    } else if (desk.userMenuMoving != kNoUserMenu) {
        // A user menu dragged by its title bar: the line stays empty.
    } else if (hovered != nullptr) {
        now.statusIsCommand = 1;
        copyText(now.status, sizeof now.status, hovered->name);
        copyText(now.help, sizeof now.help, hovered->help);
    } else {
        if (screenMode == ModePlayback)
            copyText(now.status, sizeof now.status, "Playing.. press ESC or tap pen to stop");
        if (screenMode == ModeProgressJob) {
            if (job.percent != 0) {
                std::snprintf(now.status, sizeof now.status, "%s: %i%% complete", job.title,
                              job.percent);
            } else {
                std::snprintf(now.status, sizeof now.status, "%s...", job.title);
            }
        }
        if (tool.state == ToolCutoutHeld && cutout.editMode == EditGrabHandle)
            copyText(now.status, sizeof now.status, "Drag to reposition the Grab Handle");
    }
    copyText(desk.statusText, sizeof desk.statusText, now.status);

    // The title gives way to the command's help while the pen hovers over an icon.
    now.showTitle = desk.hoverActive != 0 || deskPanels().optionPopup.open != 0 ? 0 : 1;
    if (std::strlen(files.animationName) > static_cast<size_t>(kTitleMaxName)) {
        std::snprintf(now.title, sizeof now.title, "%s : %.*s...", files.projectName, kTitleMaxName,
                      files.animationName);
    } else {
        std::snprintf(now.title, sizeof now.title, "%s : %s", files.projectName,
                      files.animationName);
    }
    // A long project name would run the title into the buttons: the whole title is then cut
    // where it still fits with "..." after it.
    if (textWidth(now.title) > kTitleRoom) {
        char whole[sizeof now.title];
        std::snprintf(whole, sizeof whole, "%s : %s", files.projectName, files.animationName);
        int keep = static_cast<int>(std::strlen(whole));
        do {
            --keep;
            std::snprintf(now.title, sizeof now.title, "%.*s...", keep, whole);
        } while (keep > 0 && textWidth(now.title) > kTitleRoom);
    }

    for (int k = 0; k < 4; ++k) now.userMenuLit[k] = desk.userMenuShown[k] != 0 ? 1 : 0;
    now.setupLit = desk.setupButtonPressed != 0 ? 1 : 0;
    if (tool.drawMode == 0) {
        now.penPiece = PenEraser;
    } else if (tool.penColour == 0xBF) {
        now.penPiece = PenBlue;
    } else if (tool.penColour == 0xFF) {
        now.penPiece = PenRed;
    } else {
        now.penPiece = PenBlack;
    }
    now.lightOn = lightTable.on != 0 ? 1 : 0;
    now.layoutShown = document.showLayout() != 0 ? 1 : 0;
    if (g_soundEnabled == 0) {
        now.soundPiece = SoundNoOutput;
    } else if (sound.sample != nullptr) {
        now.soundPiece = sound.muted != 0 ? SoundMuted : SoundPlaying;
    } else {
        now.soundPiece = SoundNothingLoaded;
    }
    return now;
}

void Application::drawStatusLine() { refreshTopBar(); }

void Application::refreshTopBar() {
    if (desk.guiHidden) {
        desk.panelsShown.topBar.invalidate();
        return;
    }
    const TopBarSignature now = topBarState();
    if (!desk.panelsShown.topBar.needsPaint(now) || skin() == nullptr) return;

    const Surface screen = g_screen.lockSurfaceView();
    if (!screen.valid() || screen.height < kTopBarHeight) {
        g_screen.releasePixels();
        return;
    }
    Surface bar = screen;
    bar.height = kTopBarHeight;
    Picture& atlas = *skin();
    auto draw = [&](const BarPiece& piece) {
        atlas.setPosition(piece.screenX, 0);
        atlas.drawPartOn(bar, piece.x, piece.y, piece.w, kTopBarHeight);
    };
    // The bar's own background, with the unlit buttons, under everything else.
    atlas.setPosition(0, 0);
    atlas.drawPartOn(bar, 0, 0, kScreenWidth, kTopBarHeight);

    if (now.statusIsCommand != 0) {
        drawText(now.status, 2, 1);
        drawLabelText(now.help, 2 + textWidth(now.status), 1);
    } else if (now.status[0] != '\0') {
        drawText(now.status, 2, 1);
    }
    if (now.showTitle != 0) drawText(now.title, kTitleX, 1);

    for (int k = 0; k < 4; ++k)
        if (now.userMenuLit[k] != 0) draw(kUserMenuLit[k]);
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
