"""Pictures whose files are small and whose pixels are many, written with zlib alone.

    make_large_pictures.py <folder> <name> <width> <height> [header-only]

<name> ending in .png: an 8-bit RGB PNG of one flat colour (each row a 0 filter byte and
3 x width bytes of 0x80), or with "header-only" its signature, IHDR, one empty IDAT and IEND, as
a file that only declares the size. Ending in .jpg: a JPEG of SOI, DQT, a baseline frame of
three components declaring the size, and EOI. Ending in .tga: a run-length true-colour TGA of
one colour, in packets of 128 pixels.
"""
import struct
import sys
import zlib


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width, height, header_only):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    pixels = b""
    if not header_only:
        compressor = zlib.compressobj(9)
        row = b"\x00" + b"\x80" * (3 * width)
        pixels = b"".join(compressor.compress(row) for _ in range(height)) + compressor.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", pixels) +
            chunk(b"IEND", b""))


def jpeg(width, height):
    def segment(marker, data):
        return b"\xFF" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data
    frame = struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"
    return b"\xFF\xD8" + segment(0xDB, b"\x00" + bytes([1] * 64)) + segment(0xC0, frame) + b"\xFF\xD9"


def tga(width, height):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, width, height, 24, 0)
    count = width * height
    packets = b"\xFF\x80\x80\x80" * (count // 128)
    if count % 128:
        packets += bytes([0x80 + count % 128 - 1]) + b"\x80\x80\x80"
    return header + packets


def main():
    folder, name, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    header_only = len(sys.argv) > 5 and sys.argv[5] == "header-only"
    if name.endswith(".png"):
        data = png(width, height, header_only)
    elif name.endswith(".jpg"):
        data = jpeg(width, height)
    else:
        data = tga(width, height)
    with open(folder + "/" + name, "wb") as out:
        out.write(data)


main()
