/*
 * Reads the header of a RIFF WAVE sound up to its sample data. readWaveHeader checks the
 * twelve-byte RIFF/WAVE opening, then walks the chunks: a "fmt " chunk goes through
 * readFormatChunk and is at once judged by checkWaveFormat, other chunks are skipped up to
 * kMaxSkippedWaveChunks, and the "data" chunk ends the walk. On Ok the reader stands at the first
 * byte of the samples and the header holds the format and the data length. waveStatusText gives
 * each status its message.
 */
#include "storage/core/wave_file.h"

#include <algorithm>
#include <cstring>

namespace {

// Format tags as the chunk gives them; the extensible tag carries the real coding in the
// sub-format GUID instead.
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The fixed part of the format chunk (through bits per sample) and its extensible form
// (extra size, valid bits, channel mask, then the 16-byte sub-format GUID).
constexpr uint32_t kMinFormatBytes = 16;
// 16 fixed bytes, then 2 of extra size, 2 of valid bits, 4 of channel mask and 16 of GUID: 40 in
// all.
constexpr uint32_t kExtensibleFormatBytes = 40;
// The standard sub-format GUIDs share everything but their first two bytes.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Exactly four bytes, case included, so "FMT " is not "fmt ".
bool sameId(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

// Skips n bytes that the caller has checked are in the file.
bool skipBytes(ByteReader& in, uint64_t n) {
    // At most 512 bytes per read; any short read fails the skip.
    uint8_t scratch[512];
    while (n > 0) {
        const size_t part = static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch));
        if (in.read(scratch, part) != part) return false;
        n -= part;
    }
    return true;
}

// Skips the pad byte after an odd-sized chunk. A file that ends right there may lack it.
bool skipPad(ByteReader& in, uint32_t size) {
    // An even size has no pad byte; an odd one at the very end of the file is accepted without it.
    if ((size & 1) == 0 || in.remaining() == 0) return true;
    return skipBytes(in, 1);
}

// The size is checked against the file before anything is read, which keeps skipBytes's
// precondition. At most 40 bytes are kept and the rest skipped; the buffer starts zeroed, so a
// short chunk reads zero in the fields it lacks. Size 16 gives extraSize 0, size 18 reads it from
// bytes 16 and 17, and size 50 keeps 40 and skips 10.
WaveStatus readFormatChunk(ByteReader& in, uint32_t size, WaveFormat* format) {
    if (size < kMinFormatBytes) return WaveStatus::BadFormatChunk;
    if (size > in.remaining()) return WaveStatus::Truncated;
    uint8_t bytes[kExtensibleFormatBytes] = {};
    const uint32_t kept = std::min(size, kExtensibleFormatBytes);
    if (in.read(bytes, kept) != kept) return WaveStatus::Truncated;
    if (!skipBytes(in, size - kept) || !skipPad(in, size)) return WaveStatus::Truncated;

    WaveFormat f{};
    f.formatTag = loadU16LE(bytes);
    f.channels = loadU16LE(bytes + 2);
    f.samplesPerSecond = loadU32LE(bytes + 4);
    f.averageBytesPerSecond = loadU32LE(bytes + 8);
    f.blockAlign = loadU16LE(bytes + 12);
    f.bitsPerSample = loadU16LE(bytes + 14);
    f.extraSize = size >= 18 ? loadU16LE(bytes + 16) : 0;
    if (f.formatTag == kTagExtensible) {
        // An extensible chunk too short to hold its GUID is damaged rather than compressed.
        if (size < kExtensibleFormatBytes) return WaveStatus::BadFormatChunk;
        // With another GUID tail subFormat stays 0, which checkWaveFormat reports as Compressed.
        if (std::memcmp(bytes + 26, kGuidTail, sizeof kGuidTail) == 0) f.subFormat = loadU16LE(bytes + 24);
    }
    *format = f;
    return WaveStatus::Ok;
}

}  // namespace

WaveStatus checkWaveFormat(const WaveFormat& f) {
    // For an extensible chunk the sub-format decides, so extensible float is FloatingPoint and
    // extensible PCM goes on to the checks below.
    const uint16_t coding = f.formatTag == kTagExtensible ? f.subFormat : f.formatTag;
    if (coding == kTagFloat) return WaveStatus::FloatingPoint;
    if (coding != kTagPcm) return WaveStatus::Compressed;
    // Only one or two channels pass.
    if (f.channels == 0 || f.channels > 2) return WaveStatus::UnsupportedChannels;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return WaveStatus::UnsupportedBits;
    if (f.samplesPerSecond < kMinWaveRate || f.samplesPerSecond > kMaxWaveRate) return WaveStatus::UnsupportedRate;
    // For PCM a block is one sample of every channel; a file that says otherwise is damaged.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return WaveStatus::BadFormatChunk;
    return WaveStatus::Ok;
}

WaveStatus readWaveHeader(ByteReader& in, WaveHeader* header) {
    uint8_t riff[12];
    if (in.read(riff, sizeof riff) != sizeof riff || !sameId(riff, "RIFF") || !sameId(riff + 8, "WAVE"))
        return WaveStatus::NotWave;

    WaveFormat format{};
    bool haveFormat = false;
    // Counts only the chunks that are neither "fmt " nor "data"; a second "fmt " chunk is read
    // again and replaces the first.
    int skipped = 0;
    for (;;) {
        uint8_t chunk[8];
        // A file that ends before any "data" chunk ends up here as Truncated.
        if (in.read(chunk, sizeof chunk) != sizeof chunk) return WaveStatus::Truncated;
        const uint32_t size = loadU32LE(chunk + 4);
        if (sameId(chunk, "fmt ")) {
            const WaveStatus status = readFormatChunk(in, size, &format);
            if (status != WaveStatus::Ok) return status;
            // The format says at once whether the sound can be played at all.
            const WaveStatus usable = checkWaveFormat(format);
            if (usable != WaveStatus::Ok) return usable;
            haveFormat = true;
        } else if (sameId(chunk, "data")) {
            if (!haveFormat) return WaveStatus::NoFormatBeforeData;
            // The header is written only here, so any other outcome leaves it as the caller had
            // it.
            if (size > in.remaining()) return WaveStatus::DataPastEnd;
            header->format = format;
            header->dataBytes = size;
            return WaveStatus::Ok;
        } else {
            if (++skipped > kMaxSkippedWaveChunks) return WaveStatus::TooManyChunks;
            // Checked before skipping, so skipBytes never runs past the end.
            if (size > in.remaining()) return WaveStatus::Truncated;
            if (!skipBytes(in, size) || !skipPad(in, size)) return WaveStatus::Truncated;
        }
    }
}

// Ok and any value outside the enumerators give the empty string.
const char* waveStatusText(WaveStatus status) {
    switch (status) {
        case WaveStatus::Ok: return "";
        case WaveStatus::NotWave: return "The file is not a RIFF WAVE sound.";
        case WaveStatus::Truncated: return "The sound file is cut short: a chunk runs past its end.";
        case WaveStatus::DataPastEnd: return "The sound file is cut short: its data runs past the end of the file.";
        case WaveStatus::NoFormatBeforeData: return "The sound file has no format chunk before its data.";
        case WaveStatus::BadFormatChunk: return "The sound file's format chunk is damaged.";
        case WaveStatus::TooManyChunks: return "The sound file has too many chunks before its data.";
        case WaveStatus::FloatingPoint:
            return "Floating-point sounds cannot be played: save the sound as 8 or 16-bit PCM.";
        case WaveStatus::Compressed:
            return "Compressed sounds (ADPCM and others) cannot be played: save the sound as 8 or 16-bit PCM.";
        case WaveStatus::UnsupportedBits:
            return "Only 8 and 16-bit sounds can be played: save the sound as 8 or 16-bit PCM.";
        case WaveStatus::UnsupportedChannels: return "Only mono and stereo sounds can be played.";
        case WaveStatus::UnsupportedRate: return "The sound's sample rate is not one that can be played.";
    }
    return "";
}
