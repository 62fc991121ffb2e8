#!/usr/bin/python3
"""Writes TGA files with Pillow and ImageMagick's convert, each beside a PNG twin of the same
pixels, and lists them as "<tga> <png>" lines in <folder>/twins.txt.

Usage: make_twins.py <folder> <convert program>
"""
import os
import random
import subprocess
import sys

from PIL import Image

folder, convert = sys.argv[1], sys.argv[2]
random.seed(18)
W, H = 37, 23  # odd sizes: rows of odd byte counts, runs that end at row ends


def colours(count):
    # Runs of equal pixels, some longer than 128 would need, and single pixels between them.
    out = []
    while len(out) < count:
        c = tuple(random.randrange(256) for _ in range(4))
        out.extend([c] * random.choice([1, 1, 2, 5, 40]))
    return out[:count]


def picture(mode):
    rgba = colours(W * H)
    im = Image.new("RGBA", (W, H))
    im.putdata(rgba)
    if mode == "RGBA":
        return im
    if mode == "P":
        return im.convert("RGB").quantize(colors=200, method=Image.Quantize.MEDIANCUT)
    if mode == "LA":
        return im.convert("LA")
    return im.convert(mode)


twins = []


def pillow(name, mode, **options):
    im = picture(mode)
    tga, png = os.path.join(folder, name + ".tga"), os.path.join(folder, name + ".png")
    im.save(tga, **options)
    # The twin keeps the colours alone: a palette picture as RGB, grey as grey.
    twin = im.convert("RGB") if mode == "P" else im
    twin.save(png)
    twins.append((tga, png))


for mode in ("RGB", "RGBA", "L", "LA", "P"):
    for rle in (False, True):
        for top in (False, True):
            name = "pillow_%s_%s_%s" % (mode, "rle" if rle else "raw", "top" if top else "bottom")
            pillow(name, mode, compression="tga_rle" if rle else None, orientation=1 if top else -1)

# convert: from PNG sources of each kind, every way it writes TGA.
sources = {
    "rgb": picture("RGB"),
    "rgba": picture("RGBA"),
    "grey": picture("L"),
    "palette": picture("P").convert("RGB"),
}
for kind, im in sources.items():
    png = os.path.join(folder, "source_%s.png" % kind)
    im.save(png)
    for compress in ("None", "RLE"):
        for orient in ("BottomLeft", "TopLeft"):
            tga = os.path.join(folder, "convert_%s_%s_%s.tga" % (kind, compress, orient))
            args = [convert, png, "-compress", compress, "-orient", orient]
            if kind == "grey":
                args += ["-type", "Grayscale"]
            if kind == "palette":
                args += ["-type", "Palette"]
            subprocess.run(args + [tga], check=True)
            # ImageMagick 6 keeps a TGA's origin as a note beside rows in file order: its own
            # reading of the file, turned upright by that note, is the twin.
            twin = tga[:-4] + "_upright.png"
            subprocess.run([convert, tga, "-auto-orient", twin], check=True)
            twins.append((tga, twin))

with open(os.path.join(folder, "twins.txt"), "w") as f:
    for tga, png in twins:
        f.write("%s %s\n" % (tga, png))
