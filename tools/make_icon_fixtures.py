#!/usr/bin/python3
"""Writes icons, cursors and animated cursors made by another program.

The pictures are drawn and saved by Pillow (Debian's python3-pil), a
well-known independent writer of icon files; the test suite opens them with
our reader and compares the pixels with the PNG pictures written beside them
(the same pictures as Pillow itself reads them back).

Pillow writes icons only. The cursors are Pillow's icons with the directory
type set to 2 and the hot spot written into the entry, and the two-frame
animated cursors are a RIFF "ACON" form built here around two such cursors:
both by this script, from the bytes Pillow wrote.

    /usr/bin/python3 tools/make_icon_fixtures.py tests/animator/fixtures
"""
import io
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw
from PIL import IcoImagePlugin


def picture(size, mode, seed):
    """A small picture with a few shapes; RGBA pictures get a transparent
    corner and a half-transparent band."""
    w, h = size
    im = Image.new("RGBA", size, (255, 255, 255, 255))
    d = ImageDraw.Draw(im)
    d.rectangle([1, 1, w // 2, h // 2], fill=(200, 40 + seed * 30, 20, 255))
    d.ellipse([w // 3, h // 3, w - 2, h - 2], fill=(10, 90, 200, 255))
    d.line([0, h - 1, w - 1, 0], fill=(0, 0, 0, 255))
    if mode == "RGBA":
        d.rectangle([0, 0, 3, 3], fill=(0, 0, 0, 0))
        d.rectangle([0, h - 3, w - 1, h - 2], fill=(250, 250, 0, 100))
        return im
    if mode == "P":
        return im.convert("RGB").convert("P", palette=Image.Palette.ADAPTIVE, colors=20)
    return im.convert(mode)


def save_ico(im, **params):
    out = io.BytesIO()
    im.save(out, "ICO", **params)
    return out.getvalue()


def reference(ico_bytes, size=None):
    """The first (or the given size's) image as Pillow reads it, in RGBA.

    Pillow writes the mask of a bitmap image of fewer than 32 bits all
    clear (opaque) and packed to whole bytes a row, and reads it back padded
    to 4 bytes, so its own reading of that mask is wrong for 16-pixel rows:
    such images are opaque, and only their colours are taken from Pillow."""
    ico = IcoImagePlugin.IcoFile(io.BytesIO(ico_bytes))
    entry = ico.entry[0] if size is None else next(e for e in ico.entry if (e["width"], e["height"]) == size)
    image = ico.frame(ico.entry.index(entry)).convert("RGBA")
    offset = entry["offset"]
    is_png = ico_bytes[offset:offset + 8] == b"\x89PNG\r\n\x1a\n"
    bits = struct.unpack_from("<H", ico_bytes, offset + 14)[0]
    if not is_png and bits != 32:
        image.putalpha(255)
    return image


def as_cursor(ico_bytes, hot_x, hot_y):
    data = bytearray(ico_bytes)
    struct.pack_into("<H", data, 2, 2)
    count = struct.unpack_from("<H", data, 4)[0]
    for i in range(count):
        struct.pack_into("<HH", data, 6 + 16 * i + 4, hot_x, hot_y)
    return bytes(data)


def chunk(cid, payload):
    pad = b"\0" if len(payload) % 2 else b""
    return cid + struct.pack("<I", len(payload)) + payload + pad


def animated(frames, rates):
    anih = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, rates[0], 1)
    info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"Two frames\0") + chunk(b"IART", b"Pillow\0"))
    fram = chunk(b"LIST", b"fram" + b"".join(chunk(b"icon", f) for f in frames))
    body = b"ACON" + info + chunk(b"anih", anih) + chunk(b"rate", struct.pack("<%dI" % len(rates), *rates)) + fram
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)

    def write(name, data, ref):
        (out / name).write_bytes(data)
        ref.save(out / (name.rsplit(".", 1)[0] + ".png"))

    # Bitmap icons of 1, 8, 24 and 32 bits per pixel.
    for mode, bits in (("1", 1), ("P", 8), ("RGB", 24), ("RGBA", 32)):
        im = picture((16, 16), mode, bits)
        data = save_ico(im, sizes=[(16, 16)], bitmap_format="bmp")
        write("pil_%dbit.ico" % bits, data, reference(data))

    # Several images in one icon, stored as PNG: the first (smallest) counts.
    big = picture((48, 48), "RGBA", 3)
    multi = save_ico(big, sizes=[(16, 16), (32, 32), (48, 48)])
    write("pil_png_three_sizes.ico", multi, reference(multi, (16, 16)))
    # Several bitmap images of different sizes.
    multi_bmp = save_ico(picture((32, 32), "RGB", 4), sizes=[(16, 16), (32, 32)], bitmap_format="bmp")
    write("pil_bmp_two_sizes.ico", multi_bmp, reference(multi_bmp, (16, 16)))

    # Cursors from Pillow's icons.
    cur24 = save_ico(picture((32, 32), "RGB", 5), sizes=[(32, 32)], bitmap_format="bmp")
    write("pil_24bit_hot_5_7.cur", as_cursor(cur24, 5, 7), reference(cur24))
    cur32 = save_ico(picture((32, 32), "RGBA", 6), sizes=[(32, 32)], bitmap_format="bmp")
    write("pil_32bit_hot_0_31.cur", as_cursor(cur32, 0, 31), reference(cur32))

    # Two-frame animated cursors around Pillow's cursors; rates 6 and 12
    # jiffies (100 and 200 ms).
    frames = []
    for seed, mode in ((1, "RGB"), (2, "P")):
        ico = save_ico(picture((32, 32), mode, seed), sizes=[(32, 32)], bitmap_format="bmp")
        frames.append(as_cursor(ico, 2, 3))
        reference(ico).save(out / ("pil_two_frames_%d.png" % len(frames)))
    (out / "pil_two_frames.ani").write_bytes(animated(frames, [6, 12]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
