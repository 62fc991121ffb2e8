#pragma once
// The built-in text pictures of the nine cursor shapes, in the order of CursorShape.

constexpr int kCursorPictureCount = 9;
constexpr int kCursorPictureRows = 32;
constexpr int kCursorPictureHeader = 4;  // size line and three colour lines before the rows

extern const char* const* const kCursorPictures[kCursorPictureCount];
