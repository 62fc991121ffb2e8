#pragma once
// The interface setup screen in a whole Application: its places on the screen, what it edits,
// and the steps that open it and press on it.

#include <cstring>
#include <vector>

#include "engine/command_table.h"
#include "platform/picture.h"
#include "tests/app/test_step_fixture.h"
#include "workspace/interface_setup_screen.h"

// Screen places.
constexpr int kUseX = 450, kCancelX = 700, kRevertX = 200, kFactoryX = 60, kSaveAndUseX = 600,
              kSaveAsX = 330;
constexpr int kTopY = 5;
constexpr int kMarkingSwitchX = 610, kMarkingSwitchY = 40;
constexpr int kSingleSwitchX = 610, kSingleSwitchY = 56;
constexpr int kOffSlotsX = 400, kOffSlotsY = 200;  // between the rings and the grid: no slot

inline int cellX(int column) { return kSetupGridX + 32 * column + 8; }
inline int cellY(int row) { return kSetupGridY + 32 * row + 8; }
inline int rowY(int row) { return kSetupRowsTop + 32 * row + 8; }

// What the screen edits, to compare before and after.
struct Interface {
    UserMenu menus[kUserMenuCount];
    int32_t toolColumn[256];
    int32_t markingMenus[2][8];
    int32_t singleFunctions[2];
    int32_t markingMenusOn;
    int32_t singleFunctionsOn;

    bool operator==(const Interface& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

class InterfaceSetupTest : public StepFixture {
protected:
    void SetUp() override {
        StepFixture::SetUp();
        input.mouseFocus = 1;
    }

    Interface interface() const {
        Interface s;
        std::memset(&s, 0, sizeof s);
        std::memcpy(s.menus, app->settings.userMenus, sizeof s.menus);
        std::memcpy(s.toolColumn, app->settings.toolColumn, sizeof s.toolColumn);
        std::memcpy(s.markingMenus, app->settings.markingMenus, sizeof s.markingMenus);
        std::memcpy(s.singleFunctions, app->settings.singleFunctions, sizeof s.singleFunctions);
        s.markingMenusOn = app->settings.markingMenusOn;
        s.singleFunctionsOn = app->settings.singleFunctionsOn;
        return s;
    }

    // The command the screen carries.
    const SetupCarry& carry() const { return app->screens.setupScreen->carry; }

    // F10 on the desk, then the screen's first step, which takes the snapshot.
    void enterSetup() {
        stepWith(400, 300, false);
        stepWithKey(KeyF10);
        ASSERT_EQ(ModeInterfaceSetup, app->screenMode);
        stepWith(400, 300, false);
        ASSERT_EQ(ModeInterfaceSetup, app->screenMode);
    }

    // A press (with Shift when asked) and the release at the same place: two steps.
    void tap(int x, int y, bool shift = false) {
        input.keys.down[KeyLeftShift] = shift ? 1 : 0;
        stepWith(x, y, true);
        input.keys.down[KeyLeftShift] = 0;
        stepWith(x, y, false);
    }

    // Presses at one place and releases at another, the pen moved there while down.
    void slide(int x0, int y0, int x1, int y1) {
        stepWith(x0, y0, true);
        stepWith(x1, y1, true);
        stepWith(x1, y1, false);
    }

    // A few changes of every kind: a cell moved, a tool-column entry let go, a marking
    // direction and a single function taken from the list, the marking menus switched.
    void changeSomething() {
        tap(cellX(0), cellY(0));
        tap(cellX(5), cellY(5));
        tap(760, rowY(0));
        tap(kOffSlotsX, kOffSlotsY);
        tap(30, rowY(1));      // New Project
        tap(244 + 8, 81 + 8);  // marking menu 1, west
        tap(30, rowY(2));      // Set Project
        tap(612, 137);         // single function 2
        tap(kMarkingSwitchX, kMarkingSwitchY);
    }

    // The 32 x 32 block of the screen at (x, y) against the same block of a picture.
    bool screenShows(int x, int y, const Picture* picture, int sourceX, int sourceY) {
        const std::vector<uint8_t> screen = screenCopy();
        const Surface source = picture->surface();
        for (int dy = 0; dy < 32; ++dy) {
            for (int dx = 0; dx < 32; ++dx) {
                if (screen[(y + dy) * 800 + x + dx] != source.row(sourceY + dy)[sourceX + dx])
                    return false;
            }
        }
        return true;
    }
};
