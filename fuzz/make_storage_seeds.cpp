// Writes the seed files of the readers' fuzz targets at build time, with the program's own
// writers where it has them and field by field where a form is only ever read:
//   make_storage_seeds <folder>   (one folder per target below it)
// Animation files of every version and frame size (animation_file, animation_preview), cutout
// files (cutout_file), layout sheets exported as TGA and PNG (layout_picture), sounds of every
// playable format (sound_playback) and trees of a project's folders (directory_tree).

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_io.h"
#include "engine/frame_buffer.h"
#include "engine/palettes.h"
#include "engine/pixel.h"
#include "formats/animation_file.h"
#include "formats/cutout_file.h"
#include "formats/layout_picture.h"
#include "formats/png_file.h"
#include "formats/tga_file.h"
#include "tests/formats/wave_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// True only if the whole buffer was written and the close succeeded; the close happens even after
// a short write.
bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Inks only every step-th pixel, so pictures over 10000 bytes get one ink in 3001 and stay sparse
// and cheap to pack. For example, the 96-byte cutout frames get indices 0, 7, …, 91, fourteen
// inks, each 0x40..0xBF.
Bytes sketch(size_t n, uint32_t seed) {
    Bytes picture(n, kBlankPixel);
    uint32_t state = seed;
    const size_t step = n > 10000 ? 3001 : 7;
    for (size_t i = 0; i < n; i += step) {
        state = state * 1664525u + 1013904223u;
        picture[i] = static_cast<uint8_t>(0x40 + ((state >> 8) & 0x7F));
    }
    return picture;
}

// The FrameBuffer is returned on the heap; callers that keep raw pointers to it must hold the
// unique_ptr until the file is written.
std::unique_ptr<FrameBuffer> packed(const Bytes& picture) {
    std::unique_ptr<FrameBuffer> b(new FrameBuffer());
    b->encode(picture.data(), static_cast<int32_t>(picture.size()));
    return b;
}

// Three frames, the last a clone, as the program writes them.
Bytes animation949() {
    // owned keeps every buffer alive while drawings and thumbnails hold raw pointers. Slots past
    // the used frames stay null, and frame 2 reuses frame 1's buffers with its clone flag set to
    // 1.
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<FrameBuffer*> drawings(kAnimationMaxFrames, nullptr),
        thumbnails(kAnimationMaxFrames, nullptr);
    std::vector<int32_t> flags(kAnimationMaxFrames, 0);
    for (int k = 0; k < 2; ++k) {
        owned.push_back(packed(sketch(kFrameBytes, 10 + k)));
        drawings[k] = owned.back().get();
        owned.push_back(packed(sketch(kThumbBytes, 20 + k)));
        thumbnails[k] = owned.back().get();
    }
    drawings[2] = drawings[1];
    thumbnails[2] = thumbnails[1];
    flags[2] = 1;
    // The view holds only pointers into work and layout, so they must outlive writeAnimation.
    Bytes work = sketch(kFrameBytes, 3), layout(kFrameBytes, kBlankPixel);
    AnimationLayerView view;
    view.framesPerSecond = 24.0f;
    view.last = 2;
    view.rangeEnd = 2;
    view.workFrame = work.data();
    view.layoutSheet = layout.data();
    view.cloneFlags = flags.data();
    view.drawings = drawings.data();
    view.thumbnails = thumbnails.data();
    MemoryWriter out;
    writeAnimation(out, view);
    return out.bytes();
}

// A one-frame file of an older version, field by field.
Bytes olderAnimation(int32_t version) {
    // The tag is written with four trailing spaces, and bytes 4..7 are later overwritten with the
    // file length. For example, version 909 gets a legacy-size sheet, no extra word and no
    // thumbnail; 939 gets a full sheet, the extra zero word and a thumbnail.
    MemoryWriter out;
    writeBytes(out, "LMVA    ", 8);
    writeI32LE(out, version);
    writeU32LE(out, 0x41C80000u);  // 25.0f
    for (int i = 0; i < 4; ++i) writeU32LE(out, 0);
    Bytes preview(static_cast<size_t>(animationPreviewBytes(version)), 0x60);
    writeBytes(out, preview.data(), preview.size());
    const size_t sheet = version < 929 ? kLegacyFrameBytes : kFrameBytes;
    packed(Bytes(sheet, kBlankPixel))->writeChunk(&out);
    if (version >= 939) writeI32LE(out, 0);
    packed(sketch(sheet, 5))->writeChunk(&out);
    if (version >= 929) packed(sketch(kThumbBytes, 6))->writeChunk(&out);
    Bytes bytes = out.bytes();
    // The final size is known only after all chunks are written, so it is stored back over the
    // placeholder at offset 4.
    storeU32LE(&bytes[4], static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// Two 12 x 8 frames of 96 bytes, with the handle at 6, 4.
Bytes cutout(bool oldForm) {
    std::vector<std::unique_ptr<FrameBuffer>> owned;
    std::vector<const FrameBuffer*> frames;
    for (int k = 0; k < 2; ++k) {
        owned.push_back(packed(sketch(12 * 8, 30 + k)));
        frames.push_back(owned.back().get());
    }
    CutoutView view;
    view.frameCount = 2;
    view.handleX = 6;
    view.handleY = 4;
    view.width = 12;
    view.height = 8;
    view.flipMode = 3;
    view.frames = frames.data();
    MemoryWriter out;
    writeCutout(out, view);
    Bytes bytes = out.bytes();
    if (!oldForm) return bytes;
    // "LMVC": no version field and no flip mode.
    Bytes old(bytes.begin(), bytes.begin() + 8);
    std::memcpy(old.data(), "LMVC", 4);
    old.insert(old.end(), bytes.begin() + 12, bytes.begin() + 32);
    old.insert(old.end(), bytes.begin() + 36, bytes.end());
    storeU32LE(&old[4], static_cast<uint32_t>(old.size()));
    return old;
}

// A 949 file of frames of another size than the sheet: `frames` frames, the last a clone,
// with a length field whose value modulo 3 is `fit`, which the animation target takes as the
// fit to read it with.
Bytes otherSizeAnimation(int32_t width, int32_t height, uint32_t frames, uint32_t fit) {
    // The two frames - 1 words and the width and height follow the frame rate, before a fixed-size
    // preview.
    MemoryWriter out;
    writeBytes(out, "LMVA    ", 8);
    writeI32LE(out, 949);
    writeU32LE(out, 0x41C80000u);  // 25.0f
    writeU32LE(out, 0);
    writeU32LE(out, frames - 1);
    writeU32LE(out, 0);
    writeU32LE(out, frames - 1);
    writeI32LE(out, width);
    writeI32LE(out, height);
    Bytes preview(kPreviewBytes, 0x70);
    writeBytes(out, preview.data(), preview.size());
    const size_t n = static_cast<size_t>(width) * height;
    Bytes layout = sketch(n, 4);
    for (uint8_t& p : layout)
        if (p != kBlankPixel) p |= 0xC0;
    packed(layout)->writeChunk(&out);
    // Only the last frame is flagged as a clone, and only when there is more than one; with 3
    // frames the flags are 0, 0, 1.
    for (uint32_t k = 0; k < frames; ++k) writeI32LE(out, k > 0 && k + 1 == frames ? 1 : 0);
    // Writes frames - 1 drawings, but at least one: 3 frames give 2 chunks, and 1 or 2 frames give
    // 1.
    for (uint32_t k = 0; k + 1 < frames || k == 0; ++k) packed(sketch(n, 40 + k))->writeChunk(&out);
    for (uint32_t k = 0; k + 1 < frames || k == 0; ++k)
        packed(sketch(kThumbBytes, 50 + k))->writeChunk(&out);
    Bytes bytes = out.bytes();
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    // length - length % 3 + fit has remainder fit modulo 3 while staying within 2 of the real
    // size. For example, a 1000-byte file stores 999, 1000 or 1001 for fit 0, 1, 2.
    storeU32LE(&bytes[4], length - length % 3 + fit);
    return bytes;
}

// A file as the program writes a held drawing: one frame and `frames` - 1 clones of it.
Bytes clonedAnimation(uint32_t frames) {
    // Every entry points at the same drawing and thumbnail, and every flag but frame 0's is 1.
    // With 70 frames, that is one drawing and 69 clones. The same sheet serves as both work frame
    // and layout.
    std::unique_ptr<FrameBuffer> drawing = packed(sketch(kFrameBytes, 60));
    std::unique_ptr<FrameBuffer> thumbnail = packed(sketch(kThumbBytes, 61));
    std::vector<FrameBuffer*> drawings(frames, drawing.get()), thumbnails(frames, thumbnail.get());
    std::vector<int32_t> flags(frames, 1);
    flags[0] = 0;
    Bytes sheet = sketch(kFrameBytes, 62);
    AnimationLayerView view;
    view.framesPerSecond = 12.0f;
    view.last = frames - 1;
    view.rangeEnd = frames - 1;
    view.workFrame = sheet.data();
    view.layoutSheet = sheet.data();
    view.cloneFlags = flags.data();
    view.drawings = drawings.data();
    view.thumbnails = thumbnails.data();
    MemoryWriter out;
    writeAnimation(out, view);
    return out.bytes();
}

// A layout sheet with a few red lines, as Save Layout writes it: `width` x `height` of its
// top-left corner in the export palette's colours, rows from the bottom up, blue, green, red.
Bytes exportedLayout(int32_t width, int32_t height) {
    // Horizontal lines every 37 rows take inks 0xC0 + x % 64, cycling through 0xC0..0xFF. Vertical
    // lines every 53 columns, drawn after them, take 0xC8 where they cross. Only the width x
    // height corner, with row stride kFrameWidth, is converted through the export palette.
    Bytes sheet(kFrameBytes, kBlankPixel);
    for (int y = 0; y < kFrameHeight; y += 37)
        for (int x = 0; x < kFrameWidth; ++x)
            sheet[static_cast<size_t>(y) * kFrameWidth + x] = static_cast<uint8_t>(0xC0 + x % 64);
    for (int x = 0; x < kFrameWidth; x += 53)
        for (int y = 0; y < kFrameHeight; ++y)
            sheet[static_cast<size_t>(y) * kFrameWidth + x] = 0xC8;
    DisplayPalettes palettes;
    buildDisplayPalettes(palettes, kDefaultLayoutTint);
    Bytes picture(static_cast<size_t>(width) * height * 3);
    indexedToBgrBottomUp(sheet.data(), kFrameWidth, width, height, palettes.exportPalette.bytes(),
                         picture.data());
    return picture;
}

// For the layout target, bit 0 clear means the rest is a picture file, and bit 1 makes it probe
// the bytes as layout.tga.
Bytes withSelector(uint8_t selector, const Bytes& rest) {
    Bytes all = {selector};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// A sound whose data counts up and down through its range, followed by how the sound target
// plays it: a byte offset, a pan and the flags.
Bytes sound(uint16_t bits, uint16_t channels, uint32_t rate, uint32_t frames, bool list,
            int32_t offset, int16_t pan, uint8_t flags) {
    using namespace wavetest;
    // level is (i * 2654435761) mod 2^32 shifted right by 16. For example, i = 1 gives 40503,
    // stored as 55 (its low byte) in 8-bit sounds, and i = 2 gives 15470.
    Bytes samples;
    for (uint32_t i = 0; i < frames * channels; ++i) {
        const uint32_t level = (i * 2654435761u) >> 16;
        if (bits == 8) {
            samples.push_back(static_cast<uint8_t>(level));
        } else {
            putU16(samples, level);
        }
    }
    // After the builder's output come a 4-byte offset, a 2-byte pan and a flag byte. These seven
    // trailing bytes lie outside the chunks the builder wrote.
    WaveBuilder wave;
    wave.fmt(pcm(bits, channels, rate));
    if (list)
        wave.chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'l', 'm', 0});
    Bytes bytes = wave.data(samples).build();
    putU32(bytes, static_cast<uint32_t>(offset));
    putU16(bytes, static_cast<uint16_t>(pan));
    bytes.push_back(flags);
    return bytes;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Mode 0755; a folder that already exists is accepted, so reruns over the same root succeed.
bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

// Exits 2 on a wrong argument count, 1 if a folder cannot be made, and 1 after all writes if any
// of them failed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_storage_seeds <seeds folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = makeFolder(root);
    for (const char* target : {"animation_file", "animation_preview", "cutout_file",
                               "layout_picture", "sound_playback", "directory_tree"})
        ok = makeFolder(root + "/" + target) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_storage_seeds: cannot make the folders under %s\n",
                     root.c_str());
        return 1;
    }

    // Both animation targets get the same current-version and older-version seeds.
    for (const char* target : {"/animation_file/", "/animation_preview/"}) {
        const std::string anims = root + target;
        ok = writeFile(anims + "v949_clone", animation949()) && ok;
        for (int32_t version : {909, 919, 929, 939})
            ok = writeFile(anims + "v" + std::to_string(version), olderAnimation(version)) && ok;
    }
    const std::string anims = root + "/animation_file/";
    // Each fit remainder 0..2 for a 360 x 288 file of 3 frames and an 800 x 600 file of 2.
    for (uint32_t fit = 0; fit < 3; ++fit) {
        ok = writeFile(anims + "v949_360x288_fit" + std::to_string(fit),
                       otherSizeAnimation(360, 288, 3, fit)) &&
             ok;
        ok = writeFile(anims + "v949_800x600_fit" + std::to_string(fit),
                       otherSizeAnimation(800, 600, 2, fit)) &&
             ok;
    }
    // One pixel per frame; 2 frames means one drawing chunk followed by a clone.
    ok = writeFile(anims + "v949_1x1", otherSizeAnimation(1, 1, 2, 1)) && ok;
    ok = writeFile(anims + "v949_held_70", clonedAnimation(70)) && ok;

    const std::string cutouts = root + "/cutout_file/";
    ok = writeFile(cutouts + "lmcu_v2", cutout(false)) && ok;
    ok = writeFile(cutouts + "lmvc", cutout(true)) && ok;

    const std::string layouts = root + "/layout_picture/";
    // The full sheet, and its 120 x 90 top-left corner, which is smaller than the sheet and so is
    // placed centred.
    const Bytes sheet = exportedLayout(kFrameWidth, kFrameHeight), corner = exportedLayout(120, 90);
    ok = writeFile(layouts + "sheet_tga",
                   withSelector(2, encodeTarga(sheet.data(), kFrameWidth, kFrameHeight))) &&
         ok;
    ok = writeFile(layouts + "corner_tga", withSelector(2, encodeTarga(corner.data(), 120, 90))) &&
         ok;
    ok =
        writeFile(layouts + "corner_png", withSelector(0, encodePng(corner.data(), 120, 90))) && ok;
    // Pixel blocks: a wide strip and a tall one, and a block larger than the sheet both ways.
    ok = writeFile(layouts + "pixels_wide",
                   Bytes{1, 0xE7, 0x03, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0x40, 0x80, 0x20}) &&
         ok;
    // Bytes 1..4 are two little-endian sizes, and the target takes 1 + value % 2048. Here 3 gives
    // width 4 and 0x0257 = 599 gives height 600, with one 3-byte pixel repeated; the wide strip
    // above is 1000 x 10.
    ok = writeFile(layouts + "pixels_tall", Bytes{1, 0x03, 0x00, 0x57, 0x02, 0x10, 0xF0, 0x77}) &&
         ok;
    // 801 x 600 = 480600 pixels, under the target's 1 << 20 cap, so the height is not reduced. The
    // seven pixel bytes repeat out of step with the 3-byte pixels, so colours drift along each
    // row.
    ok = writeFile(layouts + "pixels_large",
                   Bytes{1, 0x20, 0x03, 0x57, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}) &&
         ok;

    const std::string sounds = root + "/sound_playback/";
    // Arguments are bits, channels, rate, frames, LIST chunk, offset, pan and flags. For example,
    // 8-bit mono with 400 frames gives 400 data bytes and an offset of 100.
    ok = writeFile(sounds + "pcm8_mono_8000", sound(8, 1, 8000, 400, false, 100, 0, 0)) && ok;
    ok =
        writeFile(sounds + "pcm16_stereo_44100", sound(16, 2, 44100, 300, false, 6, 0, 0x20)) && ok;
    ok = writeFile(sounds + "pcm16_mono_192000_loop",
                   sound(16, 1, 192000, 500, false, 0, -1500, 0x41)) &&
         ok;
    ok = writeFile(sounds + "pcm8_stereo_22050_list",
                   sound(8, 2, 22050, 250, true, 3, 4000, 0x10)) &&
         ok;

    // Each line starts with a one-letter code the tree target reads. This seed lists five folders
    // under one project path and files in them with upper-, lower- and mixed-case extensions.
    const std::string trees = root + "/directory_tree/";
    const std::string project = "home/LMV_Projects/Scratch";
    ok = writeFile(trees + "project",
                   text("C=/home;Z=/\nd" + project + "/anims\nd" + project + "/cutouts\nd" +
                        project + "/layouts\nd" + project + "/misc\nd" + project + "/frames\na" +
                        project + "/anims/walk.LMV\na" + project + "/anims/Run.lmv\nf" + project +
                        "/anims/notes\nc" + project + "/cutouts/hand.CUT\ng" + project +
                        "/misc/keys.CFG\nf" + project +
                        "/layouts/sketch.TGA\noc:\\LMV_Projects\\Scratch\\anims\\\nq0\n")) &&
         ok;
    // Lines with > pair a name with a target: itself, one, two and three levels up, an absolute
    // path, a missing name and another link.
    ok = writeFile(trees + "links",
                   text("C=/;D=relative;E=/e//\nda/b\nla/loop>.\nla/up>..\nla/b/top>../..\nla/b/"
                        "out>../../..\n"
                        "la/dev>/dev/null\nla/gone>missing\nla/name>b/top\npa/pipe\nfa/b/file.CUT\n"
                        "oc:/a/loop/loop/loop/b\nx\noc:\\a\\up\\a\\b\\\nq1\n")) &&
         ok;
    // Names that differ only in the case of the name or the extension, plus patterns containing *
    // and ?.
    ok =
        writeFile(trees + "cases",
                  text("c=/x;C=/y\ndy/Folder\nfy/folder\nfy/FOLDER.txt\nfy/folder.TXT\nfy/"
                       "b.LMV\nfy/a.CUT\n"
                       "fy/readme\nfy/Z.lmv\nfy/c.cfg\ndy/_old\ndy/alpha\ndy/Beta\nw*.lmv\nw?.CUT\n"
                       "oc:folder\nq4\n")) &&
        ok;
    // A folder read and probed in steps, while the tree is opened elsewhere and collapsed.
    std::string steps = "C=/s\nds/big/sub\nas/big/sub/in.LMV\nfs/big/notes\nps/big/pipe\n";
    // Forty entries, shot0..shot39: even ones use code a and .LMV, odd ones code f and .tga,
    // twenty of each.
    for (int i = 0; i < 40; ++i)
        steps += std::string(i % 2 == 0 ? "a" : "f") + "s/big/shot" + std::to_string(i) +
                 (i % 2 == 0 ? ".LMV\n" : ".tga\n");
    steps += "sc:\\big\nsc:\\big\\sub\nx\nsc:\\big\nq0\n";
    ok = writeFile(trees + "steps", text(steps)) && ok;
    std::string deep = "Q=/q\nd";
    // A single line of 36 nested level folders, followed by a path whose two components are 240
    // and 250 characters long.
    for (int level = 0; level < 36; ++level) deep += "q/level" + std::to_string(level) + "/";
    deep += "\nd" + std::string(240, 'n') + "/" + std::string(250, 'm') +
            "\nq5\noq:\\q\\level0\\level1\n";
    ok = writeFile(trees + "deep", text(deep)) && ok;

    if (!ok)
        std::fprintf(stderr, "make_storage_seeds: cannot write the seeds under %s\n", root.c_str());
    // Non-zero if any folder or seed write failed.
    return ok ? 0 : 1;
}
