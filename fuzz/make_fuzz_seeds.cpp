// Writes the fuzz targets' seed files with our own encoder and chunk writer:
//   make_fuzz_seeds <folder>   (the repository's fuzz/seeds)

#include <cstdio>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/frame_buffer_codec.h"
#include "engine/pixel.h"
#include "formats/config_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns true only when every byte was written and the file then closed without error. Nothing
// here creates the frame_chunk, run_length or config_file folders, so if one is absent, fopen
// fails and the seed counts as unwritten.
bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs before ok is consulted, so the file is closed even after a short write.
    return std::fclose(file) == 0 && ok;
}

// Packs the picture with FrameBuffer::encode and serializes it with writeChunk, giving one chunk
// in the form the frame_chunk target reads back with readChunk.
Bytes chunkOf(const Bytes& picture) {
    FrameBuffer buffer;
    buffer.encode(picture.data(), static_cast<int32_t>(picture.size()));
    MemoryWriter out;
    buffer.writeChunk(&out);
    return out.bytes();
}

// Sizes the buffer by packScratchSize for the input length, then trims it to the byte count
// packRunLength reports, so only the packed stream is returned.
Bytes packed(const Bytes& picture) {
    Bytes out(packScratchSize(picture.size()));
    out.resize(packRunLength(picture.data(), picture.size(), out.data()));
    return out;
}

// A small picture with blank runs, pencil strokes, and stretches at the item limits.
Bytes sketch(size_t n, uint32_t seed) {
    // Starts all blank, then a linear congruential step per pixel inks the pixels whose top state
    // byte is below 24, about 24 in 256 of them, with values 0x40 + (0..0x7F), that is 0x40..0xBF.
    // The same seed always gives the same picture, so the seed files are reproducible.
    Bytes picture(n, kBlankPixel);
    uint32_t state = seed;
    for (size_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 24) < 24) picture[i] = static_cast<uint8_t>(0x40 + ((state >> 8) & 0x7F));
    }
    return picture;
}

// Puts the selector byte, which the chunk target reads first, before the concatenated parts.
Bytes withSelector(uint8_t selector, std::initializer_list<Bytes> parts) {
    Bytes all = {selector};
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// Exits 2 on a wrong argument count and 1 if any seed could not be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <fuzz/seeds folder>\n");
        return 2;
    }
    const std::string chunks = std::string(argv[1]) + "/frame_chunk/";
    const std::string streams = std::string(argv[1]) + "/run_length/";
    const std::string configs = std::string(argv[1]) + "/config_file/";

    Bytes blankFrame(kFrameBytes, kBlankPixel);
    Bytes thumb = sketch(kThumbBytes, 7);
    // 202 & 3 is 2, so the chunk target's capacityFor takes its default case and returns the
    // selector itself; the picture is made exactly that long so its chunk fills the destination.
    Bytes cutout = sketch(202, 9);  // selector 202 decodes into 202 bytes
    // 32762 bytes of one value followed by 124 of another, 32886 in all: one long run and then a
    // short one.
    Bytes limits(32762, 0x22);
    limits.insert(limits.end(), 124, 0x90);

    // The && chain stops at the first failed write, and the seeds after it are not attempted.
    bool ok = writeFile(chunks + "blank_frame", withSelector(0, {chunkOf(blankFrame)})) &&
              writeFile(chunks + "thumbnail", withSelector(1, {chunkOf(thumb)})) &&
              writeFile(chunks + "frame_then_thumbnail",
                        withSelector(0, {chunkOf(blankFrame), chunkOf(thumb)})) &&
              writeFile(chunks + "cutout_202", withSelector(202, {chunkOf(cutout)})) &&
              writeFile(chunks + "limits", withSelector(0, {chunkOf(limits)})) &&
              writeFile(streams + "sketch",
                        [&] {
                            Bytes seed = {0x54, 0x06};
                            Bytes body = packed(thumb);
                            seed.insert(seed.end(), body.begin(), body.end());
                            return seed;
                        }()) &&
              writeFile(streams + "limits",
                        [&] {
                            Bytes seed = {0xFF, 0x7F};
                            Bytes body = packed(limits);
                            seed.insert(seed.end(), body.begin(), body.end());
                            return seed;
                        }()) &&
              writeFile(streams + "raw_sketch",
                        [&] {
                            // Unlike the two seeds above, the body after the two leading bytes is
                            // the cutout's unpacked pixels, not packRunLength output.
                            Bytes seed = {0x00, 0x01};
                            seed.insert(seed.end(), cutout.begin(), cutout.end());
                            return seed;
                        }()) &&
              writeFile(configs + "factory", factoryConfigBytes()) &&
              writeFile(configs + "written",
                        [] {
                            // Settings as an animator leaves them: menus moved and grown, presets
                            // changed.
                            ConfigSettings s = factoryConfigSettings();
                            // Each setting is moved off its factory value so the written file
                            // differs from the factory one in menus, the tool column, presets and
                            // display options.
                            s.userMenus[1].x = 300;
                            s.userMenus[1].columns = 6;
                            s.userMenus[1].cells[0][5] = 121;
                            s.toolColumn[40] = 63;
                            s.penPresets[0].size = 56;
                            s.lightPresets[2].fade[1] = 0.5f;
                            s.lightOptions[0] = 1;
                            s.inverseDisplay = 1;
                            s.layoutTint = 200;
                            return writeConfigBytes(s);
                        }()) &&
              writeFile(configs + "headerless", [] {
                  // The oldest layout: the menus, the marking menus and the tool column alone.
                  const Bytes tagged = factoryConfigBytes();
                  // Four slices of 616 bytes at a stride of 624 from offset 16 (16..632 up to
                  // 1888..2504), then 32 bytes at 2632, 32 at 2672 and 1024 at 2712. The first 16
                  // bytes, the 8 after each slice and the gaps between are dropped, leaving 3552
                  // bytes.
                  Bytes seed;
                  for (int m = 0; m < 4; ++m)
                      seed.insert(seed.end(), tagged.begin() + 16 + 624 * m,
                                  tagged.begin() + 16 + 624 * m + 616);
                  seed.insert(seed.end(), tagged.begin() + 2632, tagged.begin() + 2664);
                  seed.insert(seed.end(), tagged.begin() + 2672, tagged.begin() + 2704);
                  seed.insert(seed.end(), tagged.begin() + 2712, tagged.begin() + 3736);
                  return seed;
              }());
    if (!ok) {
        std::fprintf(stderr, "make_fuzz_seeds: could not write the seeds under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
