#pragma once
// RIFF WAVE headers: the chunk walk that finds a sound's format and where its sample data
// begins. Every size is checked against the bytes the file really holds before it is used, so
// a damaged or hostile file ends the walk with a reason instead of a wild read. Only what the
// sound device plays is accepted: PCM, 8 or 16 bits, one or two channels.

#include <cstdint>

#include "engine/byte_io.h"
#include "engine/sound_header.h"

// The first 20 bytes of the "fmt " chunk, laid out as a WAVEFORMATEX.
struct WaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
    // WAVE_FORMAT_EXTENSIBLE only: the coding that its sub-format GUID names (1 PCM, 3 float);
    // 0 for other tags and for a GUID outside the standard family.
    uint16_t subFormat;
};

enum class WaveStatus {
    Ok,
    NotWave,             // no "RIFF" ... "WAVE" at the start
    Truncated,           // a chunk or its header runs past the end of the file
    DataPastEnd,         // the data chunk claims more bytes than the file holds
    NoFormatBeforeData,  // "data" came before any "fmt "
    BadFormatChunk,      // a format chunk too short, or sizes that contradict each other
    TooManyChunks,       // more than kMaxSkippedWaveChunks chunks of other kinds
    FloatingPoint,
    Compressed,           // ADPCM and every other coding but plain PCM
    UnsupportedBits,      // PCM of other than 8 or 16 bits
    UnsupportedChannels,  // none, or more than two
    UnsupportedRate,
};

// Chunks of kinds other than "fmt " and "data" that the walk skips before it gives up.
constexpr int kMaxSkippedWaveChunks = 5;
// The sample rates accepted: every common one, from telephone to studio rates.
constexpr uint32_t kMinWaveRate = 4000;
constexpr uint32_t kMaxWaveRate = 192000;

struct WaveHeader {
    WaveFormat format;
    uint32_t dataBytes;  // the data chunk's size, all of it inside the file
};

// Walks the chunks from the start of the file up to the first byte of the sample data, where
// `in` is left on success. The "fmt " chunk must come before "data"; other chunks are skipped.
// RIFF pads odd-sized chunks to an even length, but not every writer does: a missing pad byte is
// recognised by where the next chunk's identifier stands. A data size that a writer to a pipe
// could not fill in (0x7FFFF000 and above, more than the file holds) means the data runs to the
// end of the file: dataBytes is then the whole sample frames that are there.
WaveStatus readWaveHeader(ByteReader& in, WaveHeader* header);

// Whether a format is one that the walk accepts, and why not.
WaveStatus checkWaveFormat(const WaveFormat& format);

// A sentence for the animator that says why a file was refused; "" for Ok.
const char* waveStatusText(WaveStatus status);

// The header walk as the sound device reads a sound file's header (a SoundHeaderReader): null
// and the format on success, else the sentence of waveStatusText.
const char* readWaveSoundHeader(ByteReader& in, SoundDataFormat* format);
