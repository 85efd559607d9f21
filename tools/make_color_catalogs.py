#!/usr/bin/env python3
"""Writes the colour catalogues (.lct) we ship in data/Colors/.

A catalogue is code-page-1250 text with CR LF lines: the header
"VidokaColorTable V1.00", the title, then one colour a line as
name^cyan^magenta^yellow^black with fractions 0..1 ("," as the decimal point,
as the Hungarian locale writes them).

    python3 tools/make_color_catalogs.py data/Colors
"""
import sys
from pathlib import Path

CATALOGS = {
    "Alapszinek.lct": ("Alapszínek (nyomdai)", [
        ("Cián", 1, 0, 0, 0), ("Bíbor", 0, 1, 0, 0), ("Sárga", 0, 0, 1, 0), ("Fekete", 0, 0, 0, 1),
        ("Vörös", 0, 1, 1, 0), ("Zöld", 1, 0, 1, 0), ("Kék", 1, 1, 0, 0), ("Narancs", 0, 0.5, 1, 0),
        ("Lila", 0.5, 1, 0, 0), ("Türkiz", 1, 0, 0.4, 0), ("Barna", 0, 0.6, 1, 0.4), ("Olíva", 0.2, 0, 1, 0.5),
        ("Szürke 25%", 0, 0, 0, 0.25), ("Szürke 50%", 0, 0, 0, 0.5), ("Szürke 75%", 0, 0, 0, 0.75),
        ("Fehér", 0, 0, 0, 0),
    ]),
    "Pasztell.lct": ("Pasztell", [
        ("Babarózsa", 0, 0.25, 0.1, 0), ("Babakék", 0.25, 0.1, 0, 0), ("Menta", 0.3, 0, 0.3, 0),
        ("Vanília", 0, 0.05, 0.3, 0), ("Levendula", 0.2, 0.25, 0, 0), ("Barack", 0, 0.3, 0.4, 0),
        ("Égkék", 0.4, 0.05, 0, 0), ("Citrom", 0, 0, 0.5, 0), ("Homok", 0.05, 0.1, 0.3, 0.05),
        ("Gyöngyszürke", 0.05, 0.05, 0.05, 0.1),
    ]),
    "Termeszet.lct": ("Természet", [
        ("Fű", 0.6, 0, 1, 0.1), ("Fenyő", 0.9, 0.2, 0.9, 0.4), ("Égbolt", 0.6, 0.1, 0, 0),
        ("Tenger", 1, 0.3, 0, 0.2), ("Homok", 0, 0.15, 0.45, 0.05), ("Föld", 0, 0.5, 0.8, 0.5),
        ("Fakéreg", 0.1, 0.5, 0.7, 0.6), ("Napraforgó", 0, 0.25, 1, 0), ("Pipacs", 0, 1, 0.9, 0.05),
        ("Felhő", 0.02, 0.02, 0, 0.08), ("Hó", 0, 0, 0, 0),
    ]),
}


def number(v):
    return ("%g" % v).replace(".", ",")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, (title, colors) in CATALOGS.items():
        lines = ["VidokaColorTable V1.00", title]
        lines += ["^".join([n] + [number(v) for v in cmyk]) for n, *cmyk in colors]
        (out / name).write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1250"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
