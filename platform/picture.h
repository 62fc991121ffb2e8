#pragma once
// An 8-bit picture with its own palette and a screen position, drawn into the Screen as
// sprites. The interface is drawn entirely from such pictures: the skin atlas of pieces and
// glyphs, the menus and the full-screen backgrounds. Pixels are copied as they are, without
// palette mapping; they show in whatever palette the display holds.
//
// Every drawing operation has a twin ending in "On" that draws into a plain Surface instead
// of the locked Screen, so pictures can be drawn and checked without a display.

#include <cstddef>
#include <cstdint>

#include "engine/atlas.h"
#include "engine/surface.h"
#include "platform/blitters.h"

class FileSystem;
class Screen;

class PictureBase {
public:
    virtual ~PictureBase() = default;
    virtual int loadRaw(const char* path) = 0;
    virtual int draw() = 0;
    virtual int setPosition(int x, int y) = 0;
    virtual void unload() = 0;
};

class Picture : public PictureBase {
public:
    Picture();
    ~Picture() override;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads a raw picture (16-bit big-endian width and height at bytes 8 and 10, palette at 32,
    // pixels at 800) and keeps the file buffer. Gives 0 when the file cannot be read.
    int loadRaw(const char* path) override;
    // The whole picture at the position, index 0 transparent. 0 when the Screen cannot be locked.
    int draw() override;
    int setPosition(int x, int y) override;
    void unload() override;

    // Loads an interface picture (an 800 x 600 run-length TGA with a scan-line table). Gives 0
    // when the file cannot be read or its scan-line table is broken.
    int loadTarga(const char* path);
    // The same from a file already in memory (the buffer is not kept).
    int loadTargaFromMemory(const uint8_t* data, size_t size);
    // Reads an interface picture and checks it as loadTarga does, with the same result, but
    // keeps the file and decodes its pixels only when decodeDeferred is called: a picture
    // that may never be shown costs no decoding at start. Until then pixels is null and
    // loaded() false.
    int loadTargaDeferred(const char* path);
    // Decodes the file kept by loadTargaDeferred and lets it go; true when the pixels are there
    // (at once when they already were). False only when memory for them ran out.
    bool decodeDeferred();

    // Draws the picture's rectangle with its top-left at the position, 0 and 1 transparent,
    // clipped to the Screen. 0 when width or height is 0 or less or the Screen cannot be locked.
    int drawPart(int sourceX, int sourceY, int width, int height);
    int drawPart(const AtlasRect& r) { return drawPart(r.x, r.y, r.w, r.h); }
    // The source pixels above 1 act as a mask: the screen pixel under each becomes 27 when it
    // was 64..95 and 16 otherwise.
    int drawPartHighlighted(int sourceX, int sourceY, int width, int height);
    // Copies the picture's own rectangle onto its own pixels at the position, 0 and 1
    // transparent, clipped to the picture. 0 when nothing is loaded.
    int blitWithin(int sourceX, int sourceY, int width, int height);

    int drawOn(const Surface& target) const;
    int drawPartOn(const Surface& target, int sourceX, int sourceY, int width, int height) const;
    int drawPartHighlightedOn(const Surface& target, int sourceX, int sourceY, int width,
                              int height) const;

    // The pixels as a plain surface (empty when nothing is loaded).
    Surface surface() const;
    bool loaded() const { return pixels != nullptr; }

    FileSystem* fileSystem;
    Screen* screen;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t* fileBuffer = nullptr;  // kept only by loadRaw; pixels then point into it
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t palette[256 * 3] = {};

private:
    // The file loadTargaDeferred keeps until decodeDeferred (malloc'd by the file system).
    uint8_t* deferredFile_ = nullptr;
    size_t deferredSize_ = 0;

    void dropDeferred();

    int drawToScreen(int sourceX, int sourceY, int width, int height, SpriteMode mode);
};
