#pragma once
// Byte sources and sinks for the file formats, with explicit little-endian helpers.
// Formats are read and written field by field through these, never by dumping structs, so
// the bytes on disk do not depend on the compiler's layout or the machine's byte order.

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a format reads from. It knows how many bytes are left, so that every size taken from
// a file can be checked before anything is allocated for it.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Reads up to size bytes into dst and returns the number read: fewer only at the end of
    // the data or on a read error.
    virtual size_t read(void* dst, size_t size) = 0;
    // The bytes between the read position and the end of the data.
    virtual uint64_t remaining() const = 0;
};

// Where a format writes to.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    // Writes up to size bytes from src and returns the number written.
    virtual size_t write(const void* src, size_t size) = 0;
};

// Reads from a block of memory that the caller keeps alive.
class MemoryReader final : public ByteReader {
public:
    MemoryReader(const void* data, size_t size);
    size_t read(void* dst, size_t size) override;
    uint64_t remaining() const override { return size_ - position_; }
    size_t position() const { return position_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// Appends to a growing block of memory.
class MemoryWriter final : public ByteWriter {
public:
    size_t write(const void* src, size_t size) override;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

inline uint16_t loadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t loadU32LE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void storeU16LE(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void storeU32LE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Each read gives false on a short read and then leaves *value untouched; the bytes it did
// read are consumed.
bool readBytes(ByteReader& in, void* dst, size_t size);
bool readU16LE(ByteReader& in, uint16_t* value);
bool readU32LE(ByteReader& in, uint32_t* value);
bool readI32LE(ByteReader& in, int32_t* value);

// Each write gives false when fewer bytes than asked were written.
bool writeBytes(ByteWriter& out, const void* src, size_t size);
bool writeU16LE(ByteWriter& out, uint16_t value);
bool writeU32LE(ByteWriter& out, uint32_t value);
bool writeI32LE(ByteWriter& out, int32_t value);
