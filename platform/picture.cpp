/*
 * Holds one paletted picture in one of three forms: 8-bit pixels decoded from a Targa into their
 * own malloc'd block, pixels pointing into a raw file buffer kept whole, or a Targa file kept
 * undecoded until decodeDeferred. unload frees whichever storage is held. Each loader checks the
 * new data before it unloads the old picture, so a failed load leaves the current one in place.
 * Drawing goes through drawSprite, either onto a caller's surface or onto the screen's locked
 * pixels, with the picture's x,y as the destination.
 */
#include "platform/picture.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/file_system.h"
#include "platform/screen.h"
#include "platform/targa_picture.h"

namespace {

constexpr size_t kRawHeaderSize = 32;
// Raw layout: a 32-byte header whose bytes 8..9 and 10..11 hold width and height high byte first,
// then a 256-entry RGB palette of 768 bytes, then width*height pixel bytes from offset 800.
constexpr size_t kRawPixelOffset = kRawHeaderSize + 256 * 3;  // 800

}  // namespace

Picture::Picture() : fileSystem(&g_fileSystem), screen(&g_screen) {}

Picture::~Picture() {
    // unload also frees a deferred file, so a picture holding only an undecoded Targa still
    // releases it here.
    if (pixels != nullptr || fileBuffer != nullptr || deferredFile_ != nullptr) unload();
}

int Picture::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    return 1;
}

void Picture::dropDeferred() {
    if (deferredFile_ == nullptr) return;
    if (fileSystem != nullptr) {
        fileSystem->freeBuffer(deferredFile_);
    } else {
        std::free(deferredFile_);
    }
    deferredFile_ = nullptr;
    deferredSize_ = 0;
}

void Picture::unload() {
    dropDeferred();
    // With no fileBuffer, pixels came from malloc in loadTargaFromMemory. Otherwise pixels points
    // 800 bytes into fileBuffer and must not be freed on its own.
    if (fileBuffer == nullptr) {
        std::free(pixels);
    } else if (fileSystem != nullptr) {
        fileSystem->freeBuffer(fileBuffer);
    } else {
        std::free(fileBuffer);
    }
    x = y = 0;
    fileBuffer = nullptr;
    pixels = nullptr;
    width = height = 0;
}

int Picture::loadTarga(const char* path) {
    if (fileSystem == nullptr) return 0;
    size_t size = 0;
    // The file buffer goes back to the file system right after decoding, because decoding writes
    // into its own block.
    uint8_t* data = fileSystem->readWholeFile(path, nullptr, 0, &size);
    if (data == nullptr) return 0;
    const int result = loadTargaFromMemory(data, size);
    fileSystem->freeBuffer(data);
    // Only a successful load drops a deferred file; after a failure, an earlier deferred file is
    // still there.
    if (result) dropDeferred();
    return result;
}

int Picture::loadTargaFromMemory(const uint8_t* data, size_t size) {
    const size_t count = static_cast<size_t>(kInterfacePictureWidth) * kInterfacePictureHeight;
    auto* decoded = static_cast<uint8_t*>(std::malloc(count));
    if (decoded == nullptr) return 0;
    uint8_t decodedPalette[256 * 3];
    if (!decodeInterfacePicture(data, size, decoded, decodedPalette)) {
        std::free(decoded);
        return 0;
    }
    // Unloading waits until decoding has succeeded. It leaves deferredFile_ alone, which
    // decodeDeferred relies on while it decodes that very buffer.
    if (pixels != nullptr || fileBuffer != nullptr) unload();
    pixels = decoded;
    width = kInterfacePictureWidth;
    height = kInterfacePictureHeight;
    x = y = 0;
    std::memcpy(palette, decodedPalette, sizeof palette);
    return 1;
}

int Picture::loadTargaDeferred(const char* path) {
    if (fileSystem == nullptr) return 0;
    size_t size = 0;
    uint8_t* data = fileSystem->readWholeFile(path, nullptr, 0, &size);
    if (data == nullptr) return 0;
    // A file that fails interfacePictureIsWhole is refused now, and the current picture stays.
    if (!interfacePictureIsWhole(data, size)) {
        fileSystem->freeBuffer(data);
        return 0;
    }
    if (pixels != nullptr || fileBuffer != nullptr || deferredFile_ != nullptr) unload();
    deferredFile_ = data;
    deferredSize_ = size;
    return 1;
}

bool Picture::decodeDeferred() {
    // With nothing deferred, the answer is whether pixels are already held: true after a direct
    // load, false when empty.
    if (deferredFile_ == nullptr) return pixels != nullptr;
    // loadTargaFromMemory leaves the kept file alone; it goes once it is decoded.
    if (!loadTargaFromMemory(deferredFile_, deferredSize_)) return false;
    dropDeferred();
    return true;
}

int Picture::loadRaw(const char* path) {
    if (fileSystem == nullptr) return 0;
    size_t size = 0;
    uint8_t* data = fileSystem->readWholeFile(path, nullptr, 0, &size);
    if (data == nullptr) return 0;
    // Example: header bytes 8..11 of 0x01 0x40 0x00 0xC8 give 320 by 200, so the file needs at
    // least 800 + 64000 = 64800 bytes. A file shorter than 800 bytes gets 0 for both and is
    // refused.
    const int rawWidth = size >= kRawPixelOffset ? (data[8] << 8 | data[9]) : 0;
    const int rawHeight = size >= kRawPixelOffset ? (data[10] << 8 | data[11]) : 0;
    // A header that promises more pixels than the file holds is refused rather than read past.
    const size_t needed = kRawPixelOffset + static_cast<size_t>(rawWidth) * rawHeight;
    if (rawWidth == 0 || rawHeight == 0 || size < needed) {
        fileSystem->freeBuffer(data);
        return 0;
    }
    if (pixels != nullptr || fileBuffer != nullptr || deferredFile_ != nullptr) unload();
    fileBuffer = data;
    pixels = data + kRawPixelOffset;
    width = rawWidth;
    height = rawHeight;
    x = y = 0;
    std::memcpy(palette, data + kRawHeaderSize, sizeof palette);
    return 1;
}

Surface Picture::surface() const {
    Surface s;
    if (pixels == nullptr) return s;
    s.pixels = pixels;
    // Pitch equals width: rows are packed with no padding, in loaded files as here.
    s.pitch = width;
    s.width = width;
    s.height = height;
    return s;
}

int Picture::drawOn(const Surface& target) const {
    drawSprite(target, surface(), 0, 0, width, height, x, y, SpriteMode::SkipZero);
    return 1;
}

int Picture::drawPartOn(const Surface& target, int sourceX, int sourceY, int w, int h) const {
    return drawSprite(target, surface(), sourceX, sourceY, w, h, x, y, SpriteMode::SkipZeroOne) ? 1
                                                                                                : 0;
}

int Picture::drawPartHighlightedOn(const Surface& target, int sourceX, int sourceY, int w,
                                   int h) const {
    return drawSprite(target, surface(), sourceX, sourceY, w, h, x, y, SpriteMode::Highlight) ? 1
                                                                                              : 0;
}

int Picture::drawToScreen(int sourceX, int sourceY, int w, int h, SpriteMode mode) {
    if (screen == nullptr) return 0;
    uint8_t* locked = screen->lockPixels();
    if (locked == nullptr) return 0;
    Surface target;
    target.pixels = locked;
    target.pitch = screen->pitch();
    target.width = screen->width();
    target.height = screen->height();
    drawSprite(target, surface(), sourceX, sourceY, w, h, x, y, mode);
    screen->releasePixels();
    return 1;
}

int Picture::draw() {
    if (pixels == nullptr) return screen != nullptr && screen->lockPixels() != nullptr ? 1 : 0;
    return drawToScreen(0, 0, width, height, SpriteMode::SkipZero);
}

int Picture::drawPart(int sourceX, int sourceY, int w, int h) {
    // An empty rectangle draws nothing and gives 0; blitWithin gives 1 for the same case.
    if (w <= 0 || h <= 0) return 0;
    return drawToScreen(sourceX, sourceY, w, h, SpriteMode::SkipZeroOne);
}

int Picture::drawPartHighlighted(int sourceX, int sourceY, int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    return drawToScreen(sourceX, sourceY, w, h, SpriteMode::Highlight);
}

int Picture::blitWithin(int sourceX, int sourceY, int w, int h) {
    if (pixels == nullptr) return 0;
    if (w <= 0 || h <= 0) return 1;
    // Source and destination may overlap inside one picture: the rectangle goes through a
    // scratch copy so the result does not depend on the copying order.
    if (w > width) w = width;
    if (h > height) h = height;
    auto* buffer = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(w) * h, 1));
    if (buffer == nullptr) return 0;
    Surface scratch;
    scratch.pixels = buffer;
    scratch.pitch = w;
    scratch.width = w;
    scratch.height = h;
    const Surface own = surface();
    drawSprite(scratch, own, sourceX, sourceY, w, h, 0, 0, SpriteMode::SkipZero);
    // The copy back lands at the picture's own x,y. Here those name the destination inside the
    // picture, not a place on the screen.
    drawSprite(own, scratch, 0, 0, w, h, x, y, SpriteMode::SkipZeroOne);
    std::free(buffer);
    return 1;
}
