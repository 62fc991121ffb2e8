/*
 * Implements the memory-backed reader and writer and the little-endian field helpers on top of
 * ByteReader and ByteWriter. Each typed read fills a local buffer first and decodes it only when
 * every byte arrived. Signed values are written and read through their unsigned bit pattern.
 */
#include "engine/byte_io.h"

#include <cstring>

MemoryReader::MemoryReader(const void* data, size_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(data != nullptr ? size : 0) {}

size_t MemoryReader::read(void* dst, size_t size) {
    // Takes the smaller of the request and the bytes left: 10 asked with 4 left copies 4, so
    // position_ never passes size_.
    size_t count = size < size_ - position_ ? size : size_ - position_;
    if (count > 0) std::memcpy(dst, data_ + position_, count);
    position_ += count;
    return count;
}

size_t MemoryWriter::write(const void* src, size_t size) {
    // A zero-size write returns early, so a null src never reaches insert.
    if (size == 0) return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    return size;
}

bool readBytes(ByteReader& in, void* dst, size_t size) {
    // A zero-size read succeeds without calling read.
    return size == 0 || in.read(dst, size) == size;
}

bool readU16LE(ByteReader& in, uint16_t* value) {
    uint8_t bytes[2];
    if (!readBytes(in, bytes, sizeof bytes)) return false;
    *value = loadU16LE(bytes);
    return true;
}

bool readU32LE(ByteReader& in, uint32_t* value) {
    uint8_t bytes[4];
    if (!readBytes(in, bytes, sizeof bytes)) return false;
    *value = loadU32LE(bytes);
    return true;
}

bool readI32LE(ByteReader& in, int32_t* value) {
    uint32_t bits = 0;
    if (!readU32LE(in, &bits)) return false;
    // Two's complement by value, without relying on an implementation-defined narrowing.
    *value = bits <= 0x7FFFFFFFu ? static_cast<int32_t>(bits) : -static_cast<int32_t>(~bits) - 1;
    return true;
}

bool writeBytes(ByteWriter& out, const void* src, size_t size) {
    return size == 0 || out.write(src, size) == size;
}

bool writeU16LE(ByteWriter& out, uint16_t value) {
    uint8_t bytes[2];
    storeU16LE(bytes, value);
    return writeBytes(out, bytes, sizeof bytes);
}

bool writeU32LE(ByteWriter& out, uint32_t value) {
    uint8_t bytes[4];
    storeU32LE(bytes, value);
    return writeBytes(out, bytes, sizeof bytes);
}

bool writeI32LE(ByteWriter& out, int32_t value) {
    // Conversion to unsigned is defined modulo 2^32, so readI32LE returns the same value.
    return writeU32LE(out, static_cast<uint32_t>(value));
}
