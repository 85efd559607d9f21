#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap fuzzer (tests/fuzz/corpus/bmp/).

One small file of every kind the reader takes (palettes of 1, 4 and 8 bits,
16-bit 5-5-5 and bit fields, 24 and 32 bits, the 12-, 40-, 52-, 56-, 108- and
124-byte headers, RLE8 and RLE4, top-down rows), plus a few broken ones made
by cutting or corrupting good ones. Standard library only; the output is
committed, so run it again only when the set of seeds changes:

    python3 tools/make_bmp_seeds.py [output folder]
"""

import os
import struct
import sys

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, BI_ALPHABITFIELDS = 0, 1, 2, 3, 6


def bitmap(width, height, bpp, pixels, *, header_size=40, compression=BI_RGB,
           palette=(), colours_used=0, masks=(), planes=1, size_image=0, offset=None):
    """The bytes of a bitmap file. Masks go inside the 52-byte and larger
    headers and right after the 40-byte header otherwise; palette entries are
    0xRRGGBB values."""
    if header_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, planes, bpp)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, height, planes, bpp,
                           compression, size_image, 2835, 2835, colours_used, 0)
        info += b"".join(struct.pack("<I", m) for m in masks)
        info += bytes(max(0, header_size - len(info)))
    entry = 3 if header_size == 12 else 4
    for colour in palette:
        info += struct.pack("<I", colour)[:3] + bytes(entry - 3)
    if offset is None:
        offset = 14 + len(info)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, offset) + info + pixels


def rows(width, height, bpp, value):
    """Uncompressed rows, each padded to 4 bytes; value(x, y) gives the pixel
    (an index, or the integer written little-endian in bpp/8 bytes)."""
    stride = (width * bpp + 31) // 32 * 4
    out = bytearray()
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            v = value(x, y)
            if bpp < 8:
                row[x * bpp // 8] |= v << (8 - bpp - (x * bpp) % 8)
            else:
                n = bpp // 8
                row[x * n:(x + 1) * n] = v.to_bytes(n, "little")
        out += row
    return bytes(out)


def grey_ramp(count):
    return [(i * 255 // max(1, count - 1)) * 0x010101 for i in range(count)]


def seeds():
    s = {}
    s["pal1.bmp"] = bitmap(13, 3, 1, rows(13, 3, 1, lambda x, y: (x + y) % 2),
                           palette=[0x000000, 0xFFFFFF])
    s["pal4.bmp"] = bitmap(7, 3, 4, rows(7, 3, 4, lambda x, y: (x * 3 + y) % 16),
                           palette=grey_ramp(16))
    s["pal8_short_palette.bmp"] = bitmap(5, 2, 8, rows(5, 2, 8, lambda x, y: x + 2 * y),
                                         palette=[0xFF0000, 0x00FF00, 0x0000FF], colours_used=3)
    s["rgb16_555.bmp"] = bitmap(3, 2, 16, rows(3, 2, 16, lambda x, y: 0x7C00 >> (5 * x) | y << 15))
    s["bitfields16_565.bmp"] = bitmap(3, 2, 16, rows(3, 2, 16, lambda x, y: 0xF800 >> (5 * x + y)),
                                      compression=BI_BITFIELDS, masks=[0xF800, 0x07E0, 0x001F])
    s["alphabitfields16_4444.bmp"] = bitmap(
        2, 2, 16, rows(2, 2, 16, lambda x, y: 0x1234 * (x + 2 * y + 1) & 0xFFFF),
        compression=BI_ALPHABITFIELDS, masks=[0x0F00, 0x00F0, 0x000F, 0xF000])
    s["rgb24_bottom_up.bmp"] = bitmap(5, 3, 24, rows(5, 3, 24, lambda x, y: 0x102030 * (x + 1) + y))
    s["rgb24_top_down.bmp"] = bitmap(3, -2, 24, rows(3, 2, 24, lambda x, y: 0x0F0F0F * (x + 3 * y)))
    s["rgb32_zero_alpha.bmp"] = bitmap(3, 2, 32, rows(3, 2, 32, lambda x, y: 0x00203040 * (x + y + 1)))
    s["rgb32_alpha.bmp"] = bitmap(3, 2, 32, rows(3, 2, 32, lambda x, y: (x * 0x40 + y) << 24 | 0x808080))
    s["bitfields32_101010.bmp"] = bitmap(2, 2, 32, rows(2, 2, 32, lambda x, y: 0x3FF << (10 * (x + y))),
                                         compression=BI_BITFIELDS,
                                         masks=[0x3FF00000, 0x000FFC00, 0x000003FF])
    bgra = [0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000]
    alpha_pixels = rows(2, 2, 32, lambda x, y: (0x40 * (x + 2 * y)) << 24 | 0x00C08040)
    s["v2_header52.bmp"] = bitmap(2, 2, 32, alpha_pixels, header_size=52,
                                  compression=BI_BITFIELDS, masks=bgra[:3])
    s["v3_header56_alpha.bmp"] = bitmap(2, 2, 32, alpha_pixels, header_size=56,
                                        compression=BI_BITFIELDS, masks=bgra)
    s["v4_header108_alpha.bmp"] = bitmap(2, 2, 32, alpha_pixels, header_size=108,
                                         compression=BI_BITFIELDS, masks=bgra)
    s["v5_header124_alpha.bmp"] = bitmap(2, 2, 32, alpha_pixels, header_size=124,
                                         compression=BI_BITFIELDS, masks=bgra)
    s["v5_header124_rgb.bmp"] = bitmap(2, 2, 32, alpha_pixels, header_size=124, masks=bgra)
    # RLE8: a run, end of line, an absolute run of three (padded), a delta, end of bitmap.
    s["rle8.bmp"] = bitmap(6, 3, 8, bytes([4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 2, 1, 1, 2, 2, 0, 1]),
                           compression=BI_RLE8, palette=grey_ramp(4), colours_used=4)
    s["rle4.bmp"] = bitmap(7, 3, 4, bytes([5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 2, 0, 1,
                                           2, 0xAB, 0, 1]),
                           compression=BI_RLE4, palette=grey_ramp(16))
    s["os2_core_pal8.bmp"] = bitmap(3, 2, 8, rows(3, 2, 8, lambda x, y: x * 40 + y),
                                    header_size=12, palette=grey_ramp(256))
    s["os2_core_rgb24.bmp"] = bitmap(2, 2, 24, rows(2, 2, 24, lambda x, y: 0x405060 * (x + y + 1) & 0xFFFFFF),
                                     header_size=12)

    # Broken files, cut or corrupted from the good ones above.
    good24 = s["rgb24_bottom_up.bmp"]
    s["broken_file_header_cut.bmp"] = good24[:9]
    s["broken_magic.bmp"] = b"MB" + good24[2:]
    s["broken_header_size_64.bmp"] = good24[:14] + struct.pack("<I", 64) + good24[18:]
    s["broken_palette_cut.bmp"] = s["os2_core_pal8.bmp"][:100]
    s["broken_pixels_short.bmp"] = good24[:-1]
    s["broken_offset_beyond.bmp"] = good24[:10] + struct.pack("<I", 5000) + good24[14:]
    s["broken_huge.bmp"] = bitmap(100000, 100000, 24, bytes(8))
    s["broken_int_min_height.bmp"] = bitmap(4, -2**31, 24, bytes(16))
    s["broken_rle_no_end.bmp"] = s["rle8.bmp"][:-2]
    s["broken_rle_past_row.bmp"] = bitmap(2, 2, 8, bytes([3, 1, 0, 1]), compression=BI_RLE8,
                                          palette=grey_ramp(2), colours_used=2)
    s["broken_masks_zero.bmp"] = bitmap(2, 1, 16, bytes(4), compression=BI_BITFIELDS,
                                        masks=[0xF800, 0, 0x001F])
    return s


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "fuzz", "corpus", "bmp")
    os.makedirs(out, exist_ok=True)
    for name, data in sorted(seeds().items()):
        assert len(data) < 4096, name
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
