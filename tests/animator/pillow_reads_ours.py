#!/usr/bin/python3
"""Pillow, an independent reader, opens the icons and cursors that
animator-convert writes and must see the pixels we gave it.

    pillow_reads_ours.py ANIMATOR_CONVERT PAL4_BMP

Sources: strip bitmaps drawn by Pillow at 1, 8 and 24 bits (the 24-bit one
with pixels in the Animator's transparent colour) and a 4-bit bitmap.
Each is converted to .ico and .cur; Pillow reads them back. Prints
'N passed, M failed' and exits non-zero on any failure."""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

TRANSPARENT = (88, 87, 104)


def source(mode, size=(24, 16)):
    im = Image.new("RGB", size, (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.rectangle([2, 2, 10, 9], fill=(200, 30, 60))
    d.ellipse([8, 4, 22, 15], fill=(20, 120, 220))
    d.line([0, 15, 23, 0], fill=(0, 0, 0))
    if mode == "RGB":
        d.rectangle([0, 0, 3, 2], fill=TRANSPARENT)
        return im
    if mode == "P":
        return im.convert("P", palette=Image.Palette.ADAPTIVE, colors=12)
    return im.convert(mode)


def check(name, ours, want, use_mask):
    """ours: what Pillow read from our file; want: the source picture."""
    ours = ours.convert("RGBA")
    want = want.convert("RGB")
    if ours.size != want.size:
        return "%s: size %s, not %s" % (name, ours.size, want.size)
    for y in range(want.size[1]):
        for x in range(want.size[0]):
            w = want.getpixel((x, y))
            r, g, b, a = ours.getpixel((x, y))
            if w == TRANSPARENT:
                if use_mask and a != 0:
                    return "%s: pixel %d,%d should be transparent" % (name, x, y)
                continue
            if (r, g, b) != w or (use_mask and a != 255):
                return "%s: pixel %d,%d is %s, not %s" % (name, x, y, (r, g, b, a), w)
    return None


def main():
    convert, pal4 = sys.argv[1], sys.argv[2]
    passed = failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        sources = {}
        for mode in ("1", "P", "RGB"):
            path = tmp / ("src_%s.bmp" % mode)
            source(mode).save(path)
            sources[path] = Image.open(path)
        sources[Path(pal4)] = Image.open(pal4)
        for path, want in sources.items():
            for ext in ("ico", "cur"):
                out = tmp / ("%s.%s" % (path.stem, ext))
                name = "%s -> %s" % (path.name, out.name)
                run = subprocess.run([convert, str(path), str(out)], capture_output=True, text=True)
                if run.returncode != 0:
                    problem = "%s: animator-convert failed: %s" % (name, run.stderr.strip())
                else:
                    # Pillow's cursor reader takes the colour rows only; its
                    # icon reader applies the mask as alpha.
                    with Image.open(out) as ours:
                        ours.load()
                        problem = check(name, ours, want, use_mask=(ext == "ico"))
                if problem:
                    failed += 1
                    print("FAILED", problem)
                else:
                    passed += 1
                    print("ok", name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
