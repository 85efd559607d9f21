#!/usr/bin/env python3
"""Draws the pictures of the main window and the program window as SVG files:
the tool-bar icons (one per button, named after the control), the 22 x 22
dialog glyphs, the status-bar pictures, the page cursors with their hot spots,
and the splash / about picture. It also writes the Qt resource list that
names every one of them.

All pictures share one look: simple shapes with a dark outline, a small set
of clear colours, no text (letters are drawn as strokes, so nothing depends
on the fonts installed), and only the SVG features Qt's renderer supports.
No icon uses element ids, so the help pages can inline them side by side
(the splash picture's one gradient id is renamed when it is inlined).

    tools/make_shell_icons.py           write src/shell/ui/resources/
    tools/make_shell_icons.py --check   exit 1 when the files differ from what this script draws
"""

import argparse
import colorsys
import math
import pathlib
import sys

# ---- Colours -----------------------------------------------------------------

OUT = "#2d3142"      # every outline
WHITE = "#ffffff"
PAPER = "#fdfdfb"
LGREY = "#e3e8ef"
GREY = "#aab3c2"
BLUE = "#3f8ede"
LBLUE = "#bfe0ff"
SKY = "#d9efff"
GREEN = "#4cb050"
DGREEN = "#2f7d32"
LGREEN = "#a6dc72"
SHELL = "#5fb548"
SHELL_HEX = "#8fd36a"
YELLOW = "#ffcc33"
DYELLOW = "#f0a92a"
ORANGE = "#ff9636"
RED = "#e5484d"
PINK = "#ff9fb8"
PURPLE = "#8e5bd0"
BROWN = "#b5773f"
WOOD = "#f2cf98"

SW = 1.5  # the outline width of the 32 x 32 pictures


# ---- SVG helpers ---------------------------------------------------------------

def num(v):
    """A coordinate written briefly: at most two decimals, no trailing zeros."""
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append('%s="%s"' % (name, value))
    return " ".join(parts)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def path(d, fill="none", stroke=OUT, sw=SW, **kw):
    return el("path", d=d, fill=fill, stroke=stroke, stroke_width=num(sw) if stroke != "none" else None, **kw)


def circle(cx, cy, r, fill="none", stroke=OUT, sw=SW, **kw):
    return el("circle", cx=num(cx), cy=num(cy), r=num(r), fill=fill, stroke=stroke,
              stroke_width=num(sw) if stroke != "none" else None, **kw)


def ellipse(cx, cy, rx, ry, fill="none", stroke=OUT, sw=SW, **kw):
    return el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), fill=fill, stroke=stroke,
              stroke_width=num(sw) if stroke != "none" else None, **kw)


def rect(x, y, w, h, fill="none", stroke=OUT, sw=SW, rx=None, **kw):
    return el("rect", x=num(x), y=num(y), width=num(w), height=num(h), rx=num(rx) if rx else None,
              fill=fill, stroke=stroke, stroke_width=num(sw) if stroke != "none" else None, **kw)


def line(x1, y1, x2, y2, stroke=OUT, sw=SW, **kw):
    return el("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), stroke=stroke, stroke_width=num(sw), **kw)


def poly(points, fill="none", stroke=OUT, sw=SW, closed=True):
    text = " ".join("%s,%s" % (num(x), num(y)) for x, y in points)
    return el("polygon" if closed else "polyline", points=text, fill=fill, stroke=stroke,
              stroke_width=num(sw) if stroke != "none" else None)


def group(children, transform=None, **kw):
    head = "<g"
    if transform:
        head += ' transform="%s"' % transform
    extra = attrs(**kw)
    if extra:
        head += " " + extra
    return head + ">" + "".join(children) + "</g>"


def inked(d, colour, width, outline=OUT, border=1.1):
    """A thick coloured stroke with a dark border: the outline stroke first,
    the colour on top of it."""
    return (path(d, stroke=outline, sw=width + 2 * border) +
            path(d, stroke=colour, sw=width))


def document(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<g stroke-linecap="round" stroke-linejoin="round">\n%s\n</g>\n</svg>\n'
            % (width, height, width, height, "\n".join(body)))


def star(cx, cy, outer, inner, points=5, angle=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- Shared figures ------------------------------------------------------------

def turtle(cx, cy, scale=1.0, angle=0.0, shell=SHELL, skin=LGREEN, pattern=SHELL_HEX, ghost=False):
    """The turtle seen from above, facing up at angle 0 (degrees clockwise),
    about 28 units long at scale 1."""
    sw = SW / scale
    if ghost:
        shell, skin, pattern = "#d6efc8", "#e6f5d8", "#eef9e6"
    parts = []
    for x, y in ((-8.2, -5.5), (8.2, -5.5), (-8.2, 6.5), (8.2, 6.5)):
        parts.append(ellipse(x, y, 3.4, 2.7, fill=skin, sw=sw))
    parts.append(path("M-2 9.5 L0 14 L2 9.5 Z", fill=skin, sw=sw))
    parts.append(circle(0, -10.8, 4.4, fill=skin, sw=sw))
    parts.append(circle(-1.7, -12, 1.0, fill=OUT, stroke="none"))
    parts.append(circle(1.7, -12, 1.0, fill=OUT, stroke="none"))
    parts.append(ellipse(0, 0.6, 8.8, 10.2, fill=shell, sw=sw))
    hexagon = [(4.2 * math.cos(math.radians(a)), 0.6 + 4.6 * math.sin(math.radians(a)))
               for a in range(-90, 270, 60)]
    parts.append(poly(hexagon, fill=pattern, sw=sw * 0.8))
    for (x, y) in hexagon:
        k = 1.85
        parts.append(line(x, y, x * k, 0.6 + (y - 0.6) * k * 0.97, sw=sw * 0.8))
    transform = "translate(%s %s)" % (num(cx), num(cy))
    if angle:
        transform += " rotate(%s)" % num(angle)
    if scale != 1.0:
        transform += " scale(%s)" % num(scale)
    return group(parts, transform)


def plus_badge(cx, cy, r=5.2, fill=BLUE):
    return (circle(cx, cy, r, fill=fill) +
            path("M%s %s H%s M%s %s V%s" % (num(cx - r * 0.5), num(cy), num(cx + r * 0.5),
                                             num(cx), num(cy - r * 0.5), num(cy + r * 0.5)),
                 stroke=WHITE, sw=2.0))


def sparkle(cx, cy, r=6.0):
    return poly(star(cx, cy, r, r * 0.45), fill=YELLOW)


def sheet(x, y, w, h, fold=5.5, fill=PAPER):
    return (path("M%s %s H%s L%s %s V%s H%s Z" % (num(x), num(y), num(x + w - fold), num(x + w), num(y + fold),
                                                    num(y + h), num(x)), fill=fill) +
            path("M%s %s V%s H%s" % (num(x + w - fold), num(y), num(y + fold), num(x + w)), fill=LGREY))


def code_lines(x, y, widths, step=4.0):
    """Short coloured bars standing for program lines."""
    colours = [BLUE, GREEN, GREEN, ORANGE, BLUE, GREEN]
    out = []
    for i, (indent, w) in enumerate(widths):
        yy = y + i * step
        out.append(line(x + indent, yy, x + indent + w, yy, stroke=colours[i % len(colours)], sw=2.0))
    return "".join(out)


def folder(x, y, w, h):
    """An open yellow folder with a sheet in it; (x, y) is its top-left."""
    return "".join([
        path("M%s %s V%s H%s V%s H%s L%s %s Z" % (num(x), num(y), num(y + h), num(x + w - 2), num(y + 3),
                                                  num(x + w * 0.45), num(x + w * 0.38), num(y)), fill=DYELLOW),
        rect(x + w * 0.18, y - 2.5 + h * 0.05, w * 0.62, h * 0.55, fill=PAPER),
        path("M%s %s L%s %s H%s L%s %s Z" % (num(x), num(y + h), num(x + w * 0.14), num(y + h * 0.42),
                                            num(x + w + 1.5), num(x + w - 2), num(y + h)), fill=YELLOW),
    ])


def floppy(x, y, s):
    """A floppy disk of side s with its top-left at (x, y)."""
    k = s / 24.0
    return "".join([
        rect(x, y, s, s, fill=BLUE, rx=2.5 * k),
        rect(x + 5 * k, y, 13 * k, 8 * k, fill=LGREY),
        rect(x + 13 * k, y + 1.6 * k, 3 * k, 4.6 * k, fill=OUT, stroke="none"),
        rect(x + 4 * k, y + 12.5 * k, 16 * k, 11.5 * k, fill=PAPER),
        line(x + 7 * k, y + 16.5 * k, x + 17 * k, y + 16.5 * k, stroke=GREY, sw=1.2),
        line(x + 7 * k, y + 20 * k, x + 17 * k, y + 20 * k, stroke=GREY, sw=1.2),
    ])


def landscape(x, y, w, h):
    """A framed picture: sky, sun and a green hill."""
    return "".join([
        rect(x, y, w, h, fill=SKY, rx=1.5),
        circle(x + w * 0.74, y + h * 0.3, h * 0.15, fill=YELLOW, sw=1.2),
        path("M%s %s Q%s %s %s %s Q%s %s %s %s V%s H%s Z" % (
            num(x + 0.75), num(y + h * 0.78), num(x + w * 0.25), num(y + h * 0.38), num(x + w * 0.5), num(y + h * 0.7),
            num(x + w * 0.72), num(y + h * 0.5), num(x + w - 0.75), num(y + h * 0.75), num(y + h - 0.75),
            num(x + 0.75)), fill=GREEN, sw=1.2),
        rect(x, y, w, h, rx=1.5),
    ])


def magnifier(sign):
    body = [
        inked("M20.5 20.5 L27.5 27.5", BROWN, 4.2),
        circle(13, 13, 9.2, fill=WHITE, sw=2.0),
        circle(13, 13, 9.2, fill=LBLUE, stroke="none", fill_opacity="0.55"),
        circle(13, 13, 9.2, sw=2.0),
        path("M8.5 13 H17.5", sw=2.6),
    ]
    if sign == "+":
        body.append(path("M13 8.5 V17.5", sw=2.6))
    return body


def pencil_body(length=30.0):
    """A pencil along the x axis, tip at -length/2."""
    h = length / 2
    return [
        path("M%s 0 L%s -3.6 V3.6 Z" % (num(-h), num(-h + 7)), fill=WOOD),
        path("M%s 0 L%s -1.25 V1.25 Z" % (num(-h), num(-h + 2.6)), fill=OUT, stroke=OUT, sw=1.0),
        rect(-h + 7, -3.6, length - 13.5, 7.2, fill=YELLOW),
        line(-h + 7.5, 0, h - 7, 0, stroke=DYELLOW, sw=1.0),
        rect(h - 6.5, -3.6, 3, 7.2, fill=LGREY),
        path("M%s -3.6 H%s Q%s -3.6 %s 0 Q%s 3.6 %s 3.6 H%s Z" % (num(h - 3.5), num(h - 1.5), num(h), num(h),
                                                                   num(h), num(h - 1.5), num(h - 3.5)), fill=PINK),
    ]


def brush_body():
    return [
        path("M-4 -1.7 L14 -1.2 Q15.6 0 14 1.2 L-4 1.7 Z", fill=BROWN),
        rect(-8.5, -2.6, 4.8, 5.2, fill=LGREY, rx=0.8),
        path("M-8.5 -2.9 Q-12.5 -2.6 -15.2 0 Q-12.5 2.6 -8.5 2.9 Z", fill=RED),
    ]


def bucket_body():
    """A tipped paint bucket with a drop of paint falling to (6.5, 28)."""
    return [
        group([
            path("M-7.5 -7.5 Q0 -19 7.5 -7.5", sw=1.7),
            path("M-8 -8 H8 L6.3 9 H-6.3 Z", fill=LGREY),
            line(-6.8, 0.5, 6.8, 0.5, stroke=GREY, sw=1.2),
            ellipse(0, -8, 8, 2.4, fill=BLUE),
        ], "translate(19.5 15.5) rotate(-32)"),
        path("M6.5 15.5 Q2.2 22 3.2 25 Q4.2 28.3 6.5 28.3 Q8.8 28.3 9.8 25 Q10.8 22 6.5 15.5 Z", fill=BLUE),
        circle(5.4, 24.2, 0.9, fill=WHITE, stroke="none"),
    ]


def eraser_body():
    return [
        path("M-12 -5.5 H-2 V5.5 H-12 Z", fill=LBLUE),
        path("M-2 -5.5 H11 Q12.5 -5.5 12.5 -4 V4 Q12.5 5.5 11 5.5 H-2 Z", fill=PINK),
        rect(-12, -5.5, 24.5, 11, rx=1.5),
    ]


def pipette_body():
    return [
        path("M-14.5 0 L-10 -1.1 V1.1 Z", fill=BLUE, sw=1.0),
        rect(-10.5, -2.2, 13, 4.4, fill=WHITE, rx=1),
        rect(-9.5, -1.2, 6, 2.4, fill=BLUE, stroke="none"),
        rect(2.2, -3.4, 3, 6.8, fill=GREY, rx=0.8),
        path("M5.2 -3 H9 Q14.5 -3.6 14.5 0 Q14.5 3.6 9 3 H5.2 Z", fill=RED),
    ]


def notes_body():
    return [
        path("M10.5 22.5 V8 L26 4.5 V19", sw=2.2),
        path("M10.5 8 L26 4.5 V9 L10.5 12.5 Z", fill=PURPLE),
        group([ellipse(0, 0, 4.6, 3.4, fill=PURPLE)], "translate(7 23.5) rotate(-22)"),
        group([ellipse(0, 0, 4.6, 3.4, fill=PURPLE)], "translate(22.5 20) rotate(-22)"),
    ]


def microphone_body():
    return [
        path("M7.5 14.5 Q7.5 24 16 24 Q24.5 24 24.5 14.5", sw=2.0),
        line(16, 24, 16, 28.5, sw=2.0),
        line(10.5, 29, 21.5, 29, sw=2.2),
        rect(10.5, 3, 11, 17, fill=RED, rx=5.5),
        line(12.5, 9, 19.5, 9, stroke=WHITE, sw=1.3),
        line(12.5, 12.5, 19.5, 12.5, stroke=WHITE, sw=1.3),
    ]


def disc_body():
    return [
        circle(15, 15, 12.5, fill=LGREY),
        path("M15 5 A10 10 0 0 1 25 15", stroke=LBLUE, sw=2.2),
        path("M15 8 A7 7 0 0 1 22 15", stroke=PINK, sw=1.8),
        circle(15, 15, 4.3, fill=WHITE),
        circle(15, 15, 1.5, fill=OUT, stroke="none"),
        circle(24.5, 24.5, 6.6, fill=ORANGE),
        path("M22.5 21.2 L27.8 24.5 L22.5 27.8 Z", fill=WHITE, stroke=WHITE, sw=1.2),
    ]


def push_button_body():
    return [
        rect(2.5, 8.5, 25, 15, fill=DYELLOW, rx=4.5),
        rect(2.5, 6, 25, 15, fill=YELLOW, rx=4.5),
        path("M8 11.5 H22", stroke=WHITE, sw=1.8),
        path("M18 13 V29 L21.6 25.6 L24.3 31 L26.8 29.8 L24.2 24.5 L29 24.2 Z", fill=WHITE, sw=1.3),
    ]


def letter_a_body():
    return [
        inked("M6.5 27 L15 5.5 L23.5 27", BLUE, 4.0),
        inked("M10.5 19.5 H19.5", BLUE, 3.4),
    ]


def scissors_body():
    return [
        poly([(13.3, 18.5), (22.5, 3), (24.5, 4.5), (16.8, 20)], fill=LGREY, sw=1.3),
        poly([(18.7, 18.5), (9.5, 3), (7.5, 4.5), (15.2, 20)], fill=LGREY, sw=1.3),
        circle(16, 14.2, 1.3, fill=OUT, stroke="none"),
        circle(9.5, 24.5, 4.6, fill=WHITE, stroke=RED, sw=3.0),
        circle(22.5, 24.5, 4.6, fill=WHITE, stroke=RED, sw=3.0),
        path("M13.2 21.5 L14.5 19.5 M18.8 21.5 L17.5 19.5", stroke=RED, sw=3.0),
    ]


def stamp_body():
    return [
        ellipse(16, 29, 10, 2, fill=LGREEN, sw=1.2),
        circle(16, 6.5, 4.2, fill=BROWN),
        rect(13.5, 10, 5, 5.5, fill=BROWN),
        rect(5.5, 15, 21, 6.5, fill=RED, rx=1.8),
        rect(7, 21.5, 18, 3, fill=OUT, stroke=OUT, sw=1.0),
    ]


def mirror_body(vertical_axis):
    body = [
        poly([(13.5, 7), (3, 16), (13.5, 25)], fill=BLUE),
        poly([(18.5, 7), (29, 16), (18.5, 25)], fill=LBLUE),
        path("M16 2.5 V29.5", sw=1.6, stroke_dasharray="2.5 2.5"),
    ]
    return body if vertical_axis else [group(body, "rotate(90 16 16)")]


def tshirt_body():
    return [
        path("M10.5 4.5 L3.5 9.5 L7 15 L10 13 V28.5 H23 V13 L26 15 L29.5 9.5 L22.5 4.5 Q16.5 9.5 10.5 4.5 Z",
             fill=ORANGE),
        path("M12 4.5 Q16.5 8 21 4.5", sw=1.2),
        circle(16.5, 19.5, 3.2, fill=SHELL_HEX, sw=1.2),
    ]


def sheet_with_code(x, y, w, h):
    return sheet(x, y, w, h) + code_lines(x + 3, y + 6.5, [(0, w * 0.35), (3, w * 0.45), (3, w * 0.3),
                                                           (0, w * 0.28)][: max(1, int((h - 6) // 4))])


def arrow_right(x1, x2, y, colour):
    """A fat arrow from x1 to x2 (pointing right) at height y."""
    return path("M%s %s H%s V%s L%s %s L%s %s V%s H%s Z" % (
        num(x1), num(y - 2.6), num(x2 - 5.5), num(y - 6), num(x2), num(y), num(x2 - 5.5), num(y + 6),
        num(y + 2.6), num(x1)), fill=colour)


# ---- The 32 x 32 tool-bar icons, one per control ---------------------------------

def icon_new():
    return [sheet(5.5, 3, 18, 25), sparkle(23, 23.5, 6.8)]


def icon_open():
    return [folder(2.5, 8, 26, 18)]


def icon_save():
    return [floppy(4, 4, 24)]


def icon_open_back():
    return [landscape(2, 3, 24, 18), group([folder(0, 0, 13, 9)], "translate(17 19.5)")]


def icon_save_back():
    return [landscape(2, 3, 24, 18), floppy(18, 17.5, 12)]


def icon_present():
    body = [rect(3, 5, 26, 17, fill=LBLUE, rx=1.5),
            line(16, 22, 16, 27.5, sw=2.0), line(10, 28.5, 22, 28.5, sw=2.0)]
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx = 16 - sx * 8.5
        cy = 13.5 - sy * 4.5
        body.append(path("M%s %s V%s H%s" % (num(cx), num(cy + sy * 3.2), num(cy), num(cx + sx * 3.2)), sw=2.0))
    body.append(poly([(14, 10.5), (19.5, 13.5), (14, 16.5)], fill=ORANGE, sw=1.2))
    return body


def icon_run():
    return [circle(16, 16, 13.2, fill=GREEN),
            path("M12.8 9.2 L23.5 16 L12.8 22.8 Z", fill=WHITE, stroke=WHITE, sw=2.0)]


def icon_run_stop():
    octagon = [(16 + 13.6 * math.cos(math.radians(22.5 + 45 * i)), 16 + 13.6 * math.sin(math.radians(22.5 + 45 * i)))
               for i in range(8)]
    return [poly(octagon, fill=RED), rect(11, 11, 10, 10, fill=WHITE, stroke=WHITE, sw=1.5, rx=1)]


def icon_download():
    return [circle(14, 14, 11.5, fill=LBLUE),
            ellipse(14, 14, 5, 11.5, sw=1.2),
            line(2.5, 14, 25.5, 14, sw=1.2),
            path("M4.2 8.2 Q14 11 23.8 8.2 M4.2 19.8 Q14 17 23.8 19.8", sw=1.2),
            circle(14, 14, 11.5),
            circle(24, 24, 7, fill=GREEN),
            path("M24 19.8 V28 M20.6 24.7 L24 28.2 L27.4 24.7", stroke=WHITE, sw=2.2)]


def icon_print():
    return [rect(9, 3, 14, 10, fill=PAPER),
            rect(3, 11, 26, 12.5, fill=LGREY, rx=2.5),
            circle(24.5, 15.5, 1.4, fill=GREEN, sw=1.0),
            rect(8.5, 19, 15, 10.5, fill=PAPER),
            line(11.5, 23, 20.5, 23, stroke=GREY, sw=1.2),
            line(11.5, 26, 18, 26, stroke=GREY, sw=1.2)]


def icon_language():
    return [path("M12 4.5 H27 Q29.5 4.5 29.5 7 V15 Q29.5 17.5 27 17.5 H26 L27 21.5 L21.5 17.5 H12 "
                 "Q9.5 17.5 9.5 15 V7 Q9.5 4.5 12 4.5 Z", fill=ORANGE),
            line(14, 9, 25, 9, stroke=WHITE, sw=1.6), line(14, 13, 22, 13, stroke=WHITE, sw=1.6),
            path("M5 11.5 H19 Q21.5 11.5 21.5 14 V23.5 Q21.5 26 19 26 H10 L5 29.5 L6 26 H5 Q2.5 26 2.5 23.5 V14 "
                 "Q2.5 11.5 5 11.5 Z", fill=BLUE),
            path("M8 23 L12 14.5 L16 23 M9.5 20 H14.5", stroke=WHITE, sw=1.9)]


def question_mark(cx, cy, k, colour=WHITE, width=3.0):
    return (path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s" % (
        num(cx - 4.5 * k), num(cy - 3.5 * k), num(cx - 4.5 * k), num(cy - 8.5 * k), num(cx), num(cy - 8.5 * k),
        num(cx + 4.5 * k), num(cy - 8.5 * k), num(cx + 4.5 * k), num(cy - 4.5 * k),
        num(cx + 4.5 * k), num(cy - 2 * k), num(cx + 2 * k), num(cy - 0.7 * k),
        num(cx), num(cy + 0.3 * k), num(cx), num(cy + 3 * k)), stroke=colour, sw=width) +
        circle(cx, cy + 7.6 * k, 1.9 * k, fill=colour, stroke="none"))


def icon_help():
    return [circle(16, 16, 13.2, fill=BLUE), question_mark(16, 15.5, 1.0)]


def icon_about():
    return [circle(16, 16, 13.2, fill=GREEN),
            circle(16, 9.2, 2.3, fill=WHITE, stroke="none"),
            path("M13.2 14 H16.6 V23.5 M13 23.8 H20", stroke=WHITE, sw=3.0)]


def icon_teki():
    return [turtle(15, 17.5, 0.92), plus_badge(25.5, 6.5)]


def icon_text():
    return letter_a_body() + [plus_badge(26, 7)]


def icon_midi():
    return notes_body()


def icon_sound():
    return microphone_body()


def icon_mci():
    return disc_body()


def icon_button():
    return push_button_body()


def icon_show():
    return [path("M2 16 Q16 2.5 30 16 Q16 29.5 2 16 Z", fill=WHITE),
            circle(16, 16, 6.3, fill=BLUE),
            circle(16, 16, 2.9, fill=OUT, stroke="none"),
            circle(18, 13.8, 1.3, fill=WHITE, stroke="none"),
            path("M5 6.5 L7.5 9.5 M16 3 V6.5 M27 6.5 L24.5 9.5", sw=1.6)]


def icon_point():
    return [path("M8 3 V25.5 L13.4 20.4 L17.4 29 L21.2 27.3 L17.2 18.8 L24.5 18.4 Z", fill=WHITE)]


def icon_undo():
    return [inked("M11 12 H19 Q27 12 27 19.5 Q27 27 19 27 H12", BLUE, 3.8),
            path("M3 12 L12 4.5 V19.5 Z", fill=BLUE)]


def icon_cut():
    return scissors_body()


def icon_stamp():
    return stamp_body()


def icon_dupla():
    return [turtle(11.5, 12, 0.62, ghost=True), turtle(20.5, 19.5, 0.62)]


def icon_mirror_h():
    return mirror_body(True)


def icon_mirror_v():
    return mirror_body(False)


def icon_zoom_in():
    return magnifier("+")


def icon_zoom_out():
    return magnifier("-")


def icon_prg():
    return [sheet_with_code(4, 3, 19, 25),
            group(pencil_body(20), "translate(22.5 19.5) rotate(-50)")]


def icon_new_clothes():
    return tshirt_body() + [sparkle(26, 25.5, 5.6)]


PEN_AT, PEN_ANGLE, PEN_LENGTH = (16, 16), -45, 33.0
BRUSH_AT, BRUSH_ANGLE, BRUSH_TIP = (16.5, 15.5), -45, -15.2
PIPETTE_AT, PIPETTE_ANGLE, PIPETTE_TIP = (16.5, 15.5), -45, -14.5


def icon_pen():
    return [group(pencil_body(PEN_LENGTH), "translate(%s %s) rotate(%s)" % (num(PEN_AT[0]), num(PEN_AT[1]), PEN_ANGLE))]


def icon_brush():
    return brush_alone() + [path("M3 29 Q4.5 26.5 6.5 27", stroke=RED, sw=2.0)]


def brush_alone():
    return [group(brush_body(), "translate(%s %s) rotate(%s)" % (num(BRUSH_AT[0]), num(BRUSH_AT[1]), BRUSH_ANGLE))]


def icon_fill():
    return bucket_body()


def icon_spray():
    dots = [(4, 8, RED), (7, 4.5, ORANGE), (7.5, 10.5, BLUE), (3.5, 13, GREEN), (10.5, 7, PURPLE),
            (4.5, 3.5, GREEN), (11, 12.5, ORANGE), (8.5, 15.5, RED)]
    body = [circle(x, y, 1.2, fill=c, stroke="none") for x, y, c in dots]
    body += [rect(14, 13, 12, 16.5, fill=RED, rx=2.5),
             rect(16, 9, 8, 4, fill=LGREY),
             rect(18, 5.5, 4, 3.5, fill=OUT, stroke=OUT, sw=1.0),
             line(16.5, 18, 23.5, 18, stroke=WHITE, sw=1.4)]
    return body


def icon_ellipse():
    return [inked("M3 16 A13 9.5 0 1 0 29 16 A13 9.5 0 1 0 3 16 Z", BLUE, 2.8)]


def icon_ellipse_fill():
    return [ellipse(16, 16, 13, 9.5, fill=ORANGE, sw=2.0)]


def icon_rectangle():
    return [inked("M4 6.5 H28 V25.5 H4 Z", BLUE, 2.8)]


def icon_rectangle_fill():
    return [rect(4, 6.5, 24, 19, fill=ORANGE, sw=2.0, rx=0.8)]


def icon_erase():
    return [group(eraser_body(), "translate(16.5 14.5) rotate(-35)"),
            path("M3.5 28.5 H14", stroke=GREY, sw=1.6, stroke_dasharray="2 2.5")]


def icon_select():
    return [rect(4, 6, 24, 20, fill=LBLUE, stroke="none", fill_opacity="0.5"),
            rect(4, 6, 24, 20, sw=2.0, stroke_dasharray="3.2 2.6", stroke_linecap="butt"),
            rect(2.2, 4.2, 3.6, 3.6, fill=WHITE, sw=1.2), rect(26.2, 24.2, 3.6, 3.6, fill=WHITE, sw=1.2)]


def icon_line():
    return [inked("M6 26 L26 6", BLUE, 2.8),
            circle(6, 26, 2.8, fill=WHITE), circle(26, 6, 2.8, fill=WHITE)]


def icon_import():
    return [sheet_with_code(11, 3, 18, 25), arrow_right(2, 16, 19.5, GREEN)]


def icon_export():
    return [sheet_with_code(3, 3, 18, 25), arrow_right(14, 30, 19.5, ORANGE)]


def icon_translate():
    # A program sheet with two speech bubbles in front of it: the keywords
    # turn from one language into the other.
    return [sheet_with_code(2, 2, 17, 22),
            path("M13 14.5 H28 Q30 14.5 30 16.5 V24 Q30 26 28 26 H24 L21 29.5 L21.5 26 H15 Q13 26 13 24 Z",
                 fill=LBLUE),
            path("M17 23 L19.5 17 L22 23 M18 21 H21", stroke=OUT, sw=1.4),
            path("M24.5 17 V23 H27.5 M24.5 17 H27.5 M24.5 20 H27", stroke=BLUE, sw=1.4)]


def icon_export_page():
    # The page, a printer and a picture file: print it or save it as a picture.
    return [rect(2.5, 3, 20, 15, fill=SKY),
            path("M4.5 16 L10 9.5 L14 13.5 L16.5 11 L20.5 16 Z", fill=LGREEN, sw=1.1),
            circle(17.5, 7, 2, fill=YELLOW, sw=1.0),
            rect(12, 17, 18, 9, fill=LGREY, rx=2),
            rect(15, 22, 12, 7.5, fill=PAPER),
            circle(27, 20, 1.1, fill=GREEN, sw=0.8)]


def icon_close():
    return [circle(16, 16, 13.2, fill=RED),
            path("M11 11 L21 21 M21 11 L11 21", stroke=WHITE, sw=3.2)]


def icon_step():
    # A program sheet with its marked line, and a play sign with a bar: one
    # step and stop.
    return [sheet(3, 3, 18, 25), rect(5, 11.5, 15, 4, fill=LBLUE, stroke="none"),
            code_lines(6, 9.5, [(0, 6.5), (2, 8), (0, 5.5)]),
            circle(23, 23, 7.6, fill=GREEN),
            path("M20.2 19.2 L25.2 23 L20.2 26.8 Z", fill=WHITE, stroke=WHITE, sw=1.2),
            line(27, 19.4, 27, 26.6, stroke=WHITE, sw=1.8)]


# Every button of the main window and of the program window. The program
# window's btnNew, btnOpen and btnSave mean what the main window's do (new,
# open, save), so one picture serves both.
ICONS = [
    # top bar
    ("btnNew", icon_new), ("btnOpen", icon_open), ("btnSave", icon_save),
    ("btnOpenBack", icon_open_back), ("btnSaveBack", icon_save_back),
    ("btnPresent", icon_present), ("btnRun", icon_run), ("btnRunStop", icon_run_stop),
    ("btnDownload", icon_download), ("btnPrint", icon_print), ("btnExportPage", icon_export_page),
    ("btnLanguage", icon_language), ("btnHelp", icon_help), ("btnAbout", icon_about),
    # left bar
    ("btnTeki", icon_teki), ("btnText", icon_text), ("btnMidi", icon_midi), ("btnSound", icon_sound),
    ("btnMCI", icon_mci), ("btnButton", icon_button), ("btnShow", icon_show),
    # right bar
    ("btnPoint", icon_point), ("btnUndo", icon_undo), ("btnCut", icon_cut), ("btnStamp", icon_stamp),
    ("btnDupla", icon_dupla), ("btnMirrorH", icon_mirror_h), ("btnMirrorV", icon_mirror_v),
    ("btnZoomIn", icon_zoom_in), ("btnZoomOut", icon_zoom_out),
    # notebook pages
    ("btnPrg", icon_prg), ("btnNewClothes", icon_new_clothes),
    # paint tools
    ("btnPen", icon_pen), ("btnBrush", icon_brush), ("btnFill", icon_fill), ("btnSpray", icon_spray),
    ("btnEllipse", icon_ellipse), ("btnEllipseFill", icon_ellipse_fill),
    ("btnRectangle", icon_rectangle), ("btnRectangleFill", icon_rectangle_fill),
    ("btnErase", icon_erase), ("btnSelect", icon_select), ("btnLine", icon_line),
    # program window (besides btnNew, btnOpen, btnSave)
    ("btnImport", icon_import), ("btnExport", icon_export), ("btnClose", icon_close),
    ("btnTranslate", icon_translate), ("btnStep", icon_step),
]


# ---- Dialog glyphs (22 x 22) and status-bar pictures (16 x 16) --------------------

def glyph_ok():
    return [inked("M4 11.5 L9 16.5 L18.5 5.5", GREEN, 3.2)]


def glyph_cancel():
    return [inked("M5 5 L17 17", RED, 3.2), inked("M17 5 L5 17", RED, 3.2)]


def glyph_help():
    return [circle(11, 11, 9.6, fill=BLUE, sw=1.3), question_mark(11, 10.6, 0.72, width=2.4)]


GLYPHS = [("ImgOK", glyph_ok), ("ImgCancel", glyph_cancel), ("ImgHelp", glyph_help)]


def status_brand():
    return [turtle(8, 8.2, 0.5)]


def status_x():
    return [path("M2 11.5 H14 M4.5 9 L2 11.5 L4.5 14 M11.5 9 L14 11.5 L11.5 14", sw=1.4),
            path("M6 1.5 L10 6.5 M10 1.5 L6 6.5", stroke=BLUE, sw=1.8)]


def status_y():
    return [path("M11.5 2 V14 M9 4.5 L11.5 2 L14 4.5 M9 11.5 L11.5 14 L14 11.5", sw=1.4),
            path("M2 3 L4.5 7 M7 3 L3 10.5", stroke=GREEN, sw=1.8)]


STATUS = [("STBVIDOKA", status_brand), ("STBPOSX", status_x), ("STBPOSY", status_y)]


# ---- Cursors (32 x 32) --------------------------------------------------------
#
# Three kinds, each with its own hot spot rule:
# - painting tools show the tool itself; the hot spot is its tip;
# - placing tools and the shape tools show a cross-hair at (8, 8) and the
#   tool's picture beside it; the hot spot is the centre of the cross;
# - tools that act on a clicked turtle or object show the arrow, hot spot at
#   its point (2, 2), and the tool's picture beside it.

CROSS = (8, 8)
ARROW = (2, 2)


def cross_hair():
    x, y = CROSS
    d = "M%d %d H%d M%d %d H%d M%d %d V%d M%d %d V%d" % (x - 7, y, x - 2, x + 2, y, x + 7,
                                                     x, y - 7, y - 2, x, y + 2, y + 7)
    return [path(d, stroke=WHITE, sw=3.4), path(d, sw=1.4),
            circle(x, y, 1.4, fill=OUT, stroke=WHITE, sw=0.9)]


def arrow_pointer():
    return [path("M2 2 V19.5 L6.3 15.4 L9.6 22.6 L12.5 21.3 L9.3 14.3 L15.2 14 Z", fill=WHITE, sw=1.3)]


def badge(body, scale=0.55, at=(14, 14)):
    return group(body, "translate(%s %s) scale(%s)" % (num(at[0]), num(at[1]), num(scale)))


def tool_cursor(body):
    return [badge(body, 1.0, (0, 0))]


def tip(local_x, at, angle):
    """Where the point (local_x, 0) of a figure drawn along the x axis lands
    after rotate(angle) and translate(at): the hot spot of a tool cursor."""
    a = math.radians(angle)
    return (int(round(at[0] + local_x * math.cos(a))), int(round(at[1] + local_x * math.sin(a))))


CURSORS = [
    # (resource name, body, hot spot)
    ("CURSOR_BRUSH", tool_cursor(brush_alone()), tip(BRUSH_TIP, BRUSH_AT, BRUSH_ANGLE)),
    ("CURSOR_PENCIL", tool_cursor(icon_pen()), tip(-PEN_LENGTH / 2, PEN_AT, PEN_ANGLE)),
    ("CURSOR_FILL", tool_cursor(bucket_body()), (6, 27)),
    ("CURSOR_SPRAY", cross_hair() + [badge(icon_spray())], CROSS),
    ("CURSOR_ELLIPSE", cross_hair() + [badge(icon_ellipse())], CROSS),
    ("CURSOR_FILLELLIPSE", cross_hair() + [badge(icon_ellipse_fill())], CROSS),
    ("CURSOR_RECT", cross_hair() + [badge(icon_rectangle())], CROSS),
    ("CURSOR_FILLRECT", cross_hair() + [badge(icon_rectangle_fill())], CROSS),
    ("CURSOR_ERASER", cross_hair() + [badge([group(eraser_body(), "translate(16 15) rotate(-35)")])], CROSS),
    ("CURSOR_CLAW", arrow_pointer() + [badge(scissors_body())], ARROW),
    ("CURSOR_STAMP", arrow_pointer() + [badge(stamp_body())], ARROW),
    ("CURSOR_TEXT", cross_hair() + [badge(letter_a_body())], CROSS),
    ("CURSOR_PICKER", [group(pipette_body(), "translate(%s %s) rotate(%s)" % (
        num(PIPETTE_AT[0]), num(PIPETTE_AT[1]), PIPETTE_ANGLE))], tip(PIPETTE_TIP, PIPETTE_AT, PIPETTE_ANGLE)),
    ("CURSOR_LINE", cross_hair() + [badge(icon_line())], CROSS),
    ("CURSOR_TURTLE", cross_hair() + [badge([turtle(16, 16, 0.95)])], CROSS),
    ("CURSOR_DUPLA", arrow_pointer() + [badge(icon_dupla())], ARROW),
    ("CURSOR_MIRROR", arrow_pointer() + [badge(mirror_body(True))], ARROW),
    ("CURSOR_FLIP", arrow_pointer() + [badge(mirror_body(False))], ARROW),
    ("CURSOR_ZOOMIN", arrow_pointer() + [badge(magnifier("+"))], ARROW),
    ("CURSOR_ZOOMOUT", arrow_pointer() + [badge(magnifier("-"))], ARROW),
    ("CURSOR_BUTTON", cross_hair() + [badge(push_button_body())], CROSS),
    ("CURSOR_MCI", cross_hair() + [badge(disc_body())], CROSS),
    ("CURSOR_SNDREC", cross_hair() + [badge(microphone_body())], CROSS),
    ("CURSOR_MIDI", cross_hair() + [badge(notes_body())], CROSS),
]


# ---- Splash / about picture (380 x 240) ----------------------------------------

# Hand-drawn letters on a grid: capitals 0..18 high, small letters from 7 to
# 18, descenders to 25. Each entry: advance width and the strokes.
def _round_letter(extra):
    return "M10.5 12.5 A5.5 5.5 0 1 0 -0.5 12.5 A5.5 5.5 0 1 0 10.5 12.5 Z" + extra


LETTERS = {
    "V": (13, "M0 0 L6.5 18 L13 0"),
    "i": (3, "M1.5 8 V18 M1.5 2.6 V2.7"),
    "d": (11, _round_letter(" M10.5 0 V18")),
    "o": (11, _round_letter("")),
    "k": (10, "M1 0 V18 M9.5 7.5 L1 14 M4.6 11.2 L10 18"),
    "a": (11, _round_letter(" M10.5 7 V18")),
    "L": (10, "M1 0 V18 H10"),
    "g": (11, _round_letter(" M10.5 7 V20.5 Q10.5 25.5 5 25.5 Q1.5 25.5 0 23")),
}
WORD_COLOURS = [RED, ORANGE, DYELLOW, GREEN, BLUE, PURPLE, RED, ORANGE, GREEN, BLUE]


def lettering(text, x, y, scale, gap=4.0, width=4.6):
    out = []
    pen = 0.0
    for i, ch in enumerate(text):
        advance, strokes = LETTERS[ch]
        transform = "translate(%s %s) scale(%s)" % (num(x + pen * scale), num(y), num(scale))
        out.append(group([path(strokes, stroke=OUT, sw=width + 2.6),
                          path(strokes, stroke=WORD_COLOURS[i % len(WORD_COLOURS)], sw=width)], transform))
        pen += advance + gap
    return out


def rainbow(i, n):
    r, g, b = colorsys.hsv_to_rgb((i / n) * 0.85, 0.8, 0.92)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def spiral(centre, turn=92.0, count=32, step=4.1):
    """The path a turtle walks with FORWARD :L RIGHT turn and a growing L,
    moved so that its bounding box is centred on `centre`. Returns the
    segments, the end point and the heading of the last segment."""
    x, y = 0.0, 0.0
    heading = 0.0
    length = 4.0
    points = [(x, y)]
    for _ in range(count):
        x += length * math.sin(math.radians(heading))
        y -= length * math.cos(math.radians(heading))
        points.append((x, y))
        heading += turn
        length += step
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    dx = centre[0] - (min(xs) + max(xs)) / 2
    dy = centre[1] - (min(ys) + max(ys)) / 2
    points = [(px + dx, py + dy) for px, py in points]
    return list(zip(points, points[1:])), points[-1], heading - turn


def splash():
    body = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#dff1ff"/><stop offset="1" stop-color="#fffaf0"/></linearGradient></defs>',
        rect(0, 0, 380, 240, fill="url(#sky)", stroke="none"),
    ]
    for x, y, r, c in ((40, 40, 3.2, YELLOW), (66, 70, 2.2, PINK), (28, 112, 2.0, LBLUE),
                       (340, 44, 3.0, PINK), (318, 118, 2.4, YELLOW), (352, 150, 2.0, LBLUE),
                       (24, 196, 2.4, LGREEN), (356, 208, 2.6, YELLOW)):
        body.append(poly(star(x, y, r * 2.0, r * 0.9), fill=c, sw=1.0))
    segments, end, heading = spiral((176, 90))
    n = len(segments)
    for i, ((x1, y1), (x2, y2)) in enumerate(segments):
        body.append(line(x1, y1, x2, y2, stroke=rainbow(i, n), sw=3.6))
    body.append(turtle(end[0], end[1], 1.5, heading % 360))
    body += lettering("VidokaLogo", 58, 178, 1.85, gap=3.6, width=4.4)
    body.append(rect(1, 1, 378, 238, rx=10, stroke=OUT, sw=2.0))
    return body


# ---- Writing -----------------------------------------------------------------------

RESOURCES = pathlib.Path(__file__).resolve().parent.parent / "src" / "shell" / "ui" / "resources"


def hotspot_text():
    lines = ["# Hot spots of the page cursors: resource name, x, y in pixels of the 32 x 32 picture",
             "# (made by tools/make_shell_icons.py)"]
    for name, _, (x, y) in CURSORS:
        lines.append("%s %d %d" % (name, x, y))
    return "\n".join(lines) + "\n"


def files():
    """Every file this script owns, relative to the resources folder, with its text."""
    out = {}
    for name, draw in ICONS:
        out["icons/%s.svg" % name] = document(32, 32, draw())
    for name, draw in GLYPHS:
        out["icons/%s.svg" % name] = document(22, 22, draw())
    for name, draw in STATUS:
        out["icons/%s.svg" % name] = document(16, 16, draw())
    for name, body, _ in CURSORS:
        out["cursors/%s.svg" % name] = document(32, 32, body)
    out["cursors/hotspots.txt"] = hotspot_text()
    out["splash.svg"] = document(380, 240, splash())
    entries = "".join('    <file alias="%s">%s</file>\n' % (f, f) for f in sorted(out))
    out["shell.qrc"] = ('<!DOCTYPE RCC>\n<!-- Pictures of the shell windows (made by tools/make_shell_icons.py) -->\n'
                        '<RCC version="1.0">\n  <qresource prefix="/">\n' + entries + "  </qresource>\n</RCC>\n")
    return out


def sync(dest, wanted, folders, script, check):
    """Writes the files `wanted` (relative name -> text) below `dest` and removes
    pictures in `folders` that nothing draws any more; with `check`, only
    reports what differs. Returns the exit status."""
    stale = []
    for rel, text in wanted.items():
        target = dest / rel
        data = text.encode("utf-8")
        if check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(rel)
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
    # Pictures that no longer belong to any control.
    for sub in folders:
        folder = dest / sub
        if folder.is_dir():
            for f in sorted(folder.iterdir()):
                rel = "%s/%s" % (sub, f.name)
                if rel not in wanted:
                    if check:
                        stale.append(rel + " (not drawn by this script)")
                    else:
                        f.unlink()
    if stale:
        print("out of date (run %s): %s" % (script, ", ".join(stale)), file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--dest", default=str(RESOURCES))
    args = parser.parse_args()
    return sync(pathlib.Path(args.dest), files(), ("icons", "cursors"), "tools/make_shell_icons.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
