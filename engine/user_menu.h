#pragma once
// The user menus as the settings keep them.

#include <cstdint>

// One floating user menu of the desk: a grid of command icons under a 16-pixel
// title bar, columns x 32 wide and 16 + rows x 32 high, its title bar's top-left at (x, y).
constexpr int kUserMenuCount = 4;
constexpr int kUserMenuMaxColumns = 15;
constexpr int kUserMenuMaxRows = 10;
constexpr int32_t kNoUserMenu = 1000;  // the menu moved or closed: none
struct UserMenu {
    int32_t x;
    int32_t y;
    int32_t columns;                                       // 1..15
    int32_t rows;                                          // 1..10
    int32_t cells[kUserMenuMaxRows][kUserMenuMaxColumns];  // row by row; 0 is an empty cell
};
