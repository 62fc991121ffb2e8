#include "formats/wave_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The fixed part of the format chunk (through bits per sample) and its extensible form
// (extra size, valid bits, channel mask, then the 16-byte sub-format GUID).
constexpr uint32_t kMinFormatBytes = 16;
constexpr uint32_t kExtensibleFormatBytes = 40;
// The standard sub-format GUIDs share everything but their first two bytes.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool sameId(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

// Skips n bytes that the caller has checked are in the file.
bool skipBytes(ByteReader& in, uint64_t n) {
    uint8_t scratch[512];
    while (n > 0) {
        const size_t part = static_cast<size_t>(std::min<uint64_t>(n, sizeof scratch));
        if (in.read(scratch, part) != part) return false;
        n -= part;
    }
    return true;
}

// A data size that a writer which could not go back to its header (sox or ffmpeg writing to a
// pipe) leaves there: 0x7FFFF000 (sox), 0x7FFFFFFF, 0xFFFFFFFF (ffmpeg). With such a size the
// data runs to the end of the file.
constexpr uint32_t kPlaceholderDataSize = 0x7FFFF000u;

// An identifier as RIFF writers make them: four printable ASCII characters, the first not a blank.
bool plausibleId(const uint8_t* id) {
    for (int i = 0; i < 4; ++i) {
        if (id[i] < 0x20 || id[i] > 0x7E) return false;
    }
    return id[0] != ' ';
}

bool knownId(const uint8_t* id) {
    static const char* const kIds[] = {"fmt ", "data", "LIST", "fact", "JUNK",
                                       "PAD ", "bext", "cue ", "smpl", "id3 "};
    for (const char* known : kIds) {
        if (sameId(id, known)) return true;
    }
    return false;
}

// Reads the head of the next chunk: its identifier and its size. After a chunk of odd size RIFF
// puts a pad byte, which many writers leave out: when the byte there is not 0 and the chunk read
// from it looks more like a chunk than the one read after it, there was no pad byte. Nothing
// past the head is read either way.
bool readChunkHead(ByteReader& in, bool afterOddChunk, uint8_t head[8]) {
    if (!afterOddChunk) return in.read(head, 8) == 8;
    uint8_t p[5];
    if (in.read(p, sizeof p) != sizeof p) return false;
    bool padded = true;
    if (p[0] != 0) {
        const bool knownPadded = knownId(p + 1), knownUnpadded = knownId(p);
        padded =
            knownPadded != knownUnpadded ? knownPadded : !(plausibleId(p) && !plausibleId(p + 1));
    }
    if (padded) {
        std::memcpy(head, p + 1, 4);
        return in.read(head + 4, 4) == 4;
    }
    std::memcpy(head, p, 5);
    return in.read(head + 5, 3) == 3;
}

WaveStatus readFormatChunk(ByteReader& in, uint32_t size, WaveFormat* format) {
    if (size < kMinFormatBytes) return WaveStatus::BadFormatChunk;
    if (size > in.remaining()) return WaveStatus::Truncated;
    uint8_t bytes[kExtensibleFormatBytes] = {};
    const uint32_t kept = std::min(size, kExtensibleFormatBytes);
    if (in.read(bytes, kept) != kept) return WaveStatus::Truncated;
    if (!skipBytes(in, size - kept)) return WaveStatus::Truncated;

    WaveFormat f{};
    f.formatTag = loadU16LE(bytes);
    f.channels = loadU16LE(bytes + 2);
    f.samplesPerSecond = loadU32LE(bytes + 4);
    f.averageBytesPerSecond = loadU32LE(bytes + 8);
    f.blockAlign = loadU16LE(bytes + 12);
    f.bitsPerSample = loadU16LE(bytes + 14);
    f.extraSize = size >= 18 ? loadU16LE(bytes + 16) : 0;
    if (f.formatTag == kTagExtensible) {
        if (size < kExtensibleFormatBytes) return WaveStatus::BadFormatChunk;
        if (std::memcmp(bytes + 26, kGuidTail, sizeof kGuidTail) == 0)
            f.subFormat = loadU16LE(bytes + 24);
    }
    *format = f;
    return WaveStatus::Ok;
}

}  // namespace

WaveStatus checkWaveFormat(const WaveFormat& f) {
    const uint16_t coding = f.formatTag == kTagExtensible ? f.subFormat : f.formatTag;
    if (coding == kTagFloat) return WaveStatus::FloatingPoint;
    if (coding != kTagPcm) return WaveStatus::Compressed;
    if (f.channels == 0 || f.channels > 2) return WaveStatus::UnsupportedChannels;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return WaveStatus::UnsupportedBits;
    if (f.samplesPerSecond < kMinWaveRate || f.samplesPerSecond > kMaxWaveRate)
        return WaveStatus::UnsupportedRate;
    // For PCM a block is one sample of every channel; a file that says otherwise is damaged.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return WaveStatus::BadFormatChunk;
    return WaveStatus::Ok;
}

WaveStatus readWaveHeader(ByteReader& in, WaveHeader* header) {
    uint8_t riff[12];
    if (in.read(riff, sizeof riff) != sizeof riff || !sameId(riff, "RIFF") ||
        !sameId(riff + 8, "WAVE"))
        return WaveStatus::NotWave;

    WaveFormat format{};
    bool haveFormat = false;
    int skipped = 0;
    bool afterOddChunk = false;
    for (;;) {
        uint8_t chunk[8];
        if (!readChunkHead(in, afterOddChunk, chunk)) return WaveStatus::Truncated;
        const uint32_t size = loadU32LE(chunk + 4);
        afterOddChunk = (size & 1) != 0;
        if (sameId(chunk, "fmt ")) {
            const WaveStatus status = readFormatChunk(in, size, &format);
            if (status != WaveStatus::Ok) return status;
            // The format says at once whether the sound can be played at all.
            const WaveStatus usable = checkWaveFormat(format);
            if (usable != WaveStatus::Ok) return usable;
            haveFormat = true;
        } else if (sameId(chunk, "data")) {
            if (!haveFormat) return WaveStatus::NoFormatBeforeData;
            uint32_t dataBytes = size;
            if (size > in.remaining()) {
                if (size < kPlaceholderDataSize) return WaveStatus::DataPastEnd;
                // Whole sample frames up to the end of the file.
                const uint64_t rest = std::min<uint64_t>(in.remaining(), UINT32_MAX);
                dataBytes = static_cast<uint32_t>(rest - rest % format.blockAlign);
            }
            header->format = format;
            header->dataBytes = dataBytes;
            return WaveStatus::Ok;
        } else {
            if (++skipped > kMaxSkippedWaveChunks) return WaveStatus::TooManyChunks;
            if (size > in.remaining()) return WaveStatus::Truncated;
            if (!skipBytes(in, size)) return WaveStatus::Truncated;
        }
    }
}

const char* waveStatusText(WaveStatus status) {
    switch (status) {
        case WaveStatus::Ok:
            return "";
        case WaveStatus::NotWave:
            return "The file is not a RIFF WAVE sound.";
        case WaveStatus::Truncated:
            return "The sound file is cut short: a chunk runs past its end.";
        case WaveStatus::DataPastEnd:
            return "The sound file is cut short: its data runs past the end of the file.";
        case WaveStatus::NoFormatBeforeData:
            return "The sound file has no format chunk before its data.";
        case WaveStatus::BadFormatChunk:
            return "The sound file's format chunk is damaged.";
        case WaveStatus::TooManyChunks:
            return "The sound file has too many chunks before its data.";
        case WaveStatus::FloatingPoint:
            return "Floating-point sounds cannot be played: save the sound as 8 or 16-bit PCM.";
        case WaveStatus::Compressed:
            return "Compressed sounds (ADPCM and others) cannot be played: save the sound as 8 or "
                   "16-bit PCM.";
        case WaveStatus::UnsupportedBits:
            return "Only 8 and 16-bit sounds can be played: save the sound as 8 or 16-bit PCM.";
        case WaveStatus::UnsupportedChannels:
            return "Only mono and stereo sounds can be played.";
        case WaveStatus::UnsupportedRate:
            return "The sound's sample rate is not one that can be played.";
    }
    return "";
}

const char* readWaveSoundHeader(ByteReader& in, SoundDataFormat* format) {
    WaveHeader header{};
    const WaveStatus status = readWaveHeader(in, &header);
    if (status != WaveStatus::Ok) return waveStatusText(status);
    format->channels = header.format.channels;
    format->bitsPerSample = header.format.bitsPerSample;
    format->blockAlign = header.format.blockAlign;
    format->samplesPerSecond = header.format.samplesPerSecond;
    format->dataBytes = header.dataBytes;
    return nullptr;
}
