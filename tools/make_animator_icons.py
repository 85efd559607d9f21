#!/usr/bin/env python3
"""Draws the Animator's command-bar and phase-bar icons as SVG files, in the
same look as the main window's (the shapes come from make_shell_icons.py),
and writes the Qt resource list that names them. The drawing tools' own
pictures are painted by the Animator in code.

    tools/make_animator_icons.py           write src/animator/ui/resources/
    tools/make_animator_icons.py --check   exit 1 when the files differ from what this script draws
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_shell_icons as s  # noqa: E402  (shares the shapes and colours)

RESOURCES = pathlib.Path(__file__).resolve().parent.parent / "src" / "animator" / "ui" / "resources"


def rotate_arrow(clockwise):
    """A round arrow three quarters of a circle, its head at the top."""
    if clockwise:
        arc = "M9 23.5 A9.5 9.5 0 1 1 22.5 9.5"
        head = [(19, 3.5), (26.5, 10), (18, 13)]
    else:
        arc = "M23 23.5 A9.5 9.5 0 1 0 9.5 9.5"
        head = [(13, 3.5), (5.5, 10), (14, 13)]
    return [s.inked(arc, s.BLUE, 3.6), s.poly(head, fill=s.BLUE)]


def icon_copy():
    return [s.sheet(3.5, 3, 16, 20, fill=s.LGREY), s.sheet(12.5, 9, 16, 20)]


def icon_paste():
    return [s.rect(5, 5, 19, 24, fill=s.DYELLOW, rx=2), s.rect(10, 2.5, 9, 5, fill=s.GREY, rx=1.2),
            s.sheet(12, 12, 15, 17)]


def icon_capture():
    """A screen with a dashed grab frame and an arrow taking it."""
    return [s.rect(2.5, 4, 27, 19, fill=s.SKY, rx=1.5), s.line(16, 23, 16, 27.5, sw=2.0),
            s.line(10, 28.5, 22, 28.5, sw=2.0),
            s.rect(7.5, 8, 12, 9, fill=s.WHITE, sw=1.4, **{"stroke-dasharray": "2.2 1.6"}),
            s.poly([(19.5, 17), (27, 21.5), (23.5, 22.5), (25.5, 26.5), (23.5, 27.5), (21.5, 23.5), (19.5, 26)],
                   fill=s.WHITE, sw=1.2)]


def icon_text():
    return s.letter_a_body()


def icon_fit():
    """A frame with four corner arrows pointing out."""
    body = [s.rect(9, 9, 14, 14, fill=s.LBLUE, sw=1.5)]
    for x, y, dx, dy in ((3.5, 3.5, 1, 1), (28.5, 3.5, -1, 1), (3.5, 28.5, 1, -1), (28.5, 28.5, -1, -1)):
        body.append(s.path("M%s %s V%s M%s %s H%s M%s %s L%s %s" % (
            s.num(x), s.num(y + dy * 6), s.num(y), s.num(x), s.num(y), s.num(x + dx * 6),
            s.num(x), s.num(y), s.num(x + dx * 5), s.num(y + dy * 5)), sw=2.0))
    return body


def icon_grid():
    body = [s.rect(4, 4, 24, 24, fill=s.WHITE, sw=1.6)]
    for v in (10, 16, 22):
        body.append(s.line(v, 4, v, 28, stroke=s.GREY, sw=1.2))
        body.append(s.line(4, v, 28, v, stroke=s.GREY, sw=1.2))
    body.append(s.rect(10, 10, 6, 6, fill=s.RED, sw=1.0))
    return body


def icon_add_phase():
    return [s.sheet(5, 3, 18, 25), s.plus_badge(23.5, 23.5, 6.0, fill=s.GREEN)]


def icon_dup_phase():
    return [s.sheet(3.5, 3, 16, 20, fill=s.LGREY), s.sheet(12.5, 9, 16, 20), s.plus_badge(24, 24, 5.0)]


def icon_del_phase():
    return [s.sheet(5, 3, 18, 25), s.inked("M18 18 L28 28", s.RED, 3.0), s.inked("M28 18 L18 28", s.RED, 3.0)]


def icon_phase_up():
    return [s.poly([(16, 4), (28, 18), (21, 18), (21, 28), (11, 28), (11, 18), (4, 18)], fill=s.BLUE)]


def icon_phase_down():
    return [s.poly([(16, 28), (28, 14), (21, 14), (21, 4), (11, 4), (11, 14), (4, 14)], fill=s.BLUE)]


def icon_play():
    return s.icon_run()


# Every command button, named after its control.
ICONS = [
    ("btnNew", s.icon_new), ("btnOpen", s.icon_open), ("btnSave", s.icon_save), ("btnUndo", s.icon_undo),
    ("btnText", icon_text), ("btnCut", s.icon_cut), ("btnCapture", icon_capture), ("btnCopy", icon_copy),
    ("btnPaste", icon_paste), ("btnRotateLeft", lambda: rotate_arrow(False)),
    ("btnRotateRight", lambda: rotate_arrow(True)), ("btnFlipV", s.icon_mirror_v), ("btnFlipH", s.icon_mirror_h),
    ("btnZoomOut", s.icon_zoom_out), ("btnZoomIn", s.icon_zoom_in), ("btnZoomAct", icon_fit),
    ("btnGrid", icon_grid), ("btnHelp", s.icon_help), ("btnAbout", s.icon_about),
    ("btnAddPhase", icon_add_phase), ("btnDupPhase", icon_dup_phase), ("btnDelPhase", icon_del_phase),
    ("btnPhaseUp", icon_phase_up), ("btnPhaseDown", icon_phase_down), ("btnPlay", icon_play),
]


def files():
    out = {}
    for name, draw in ICONS:
        out["icons/%s.svg" % name] = s.document(32, 32, draw())
    entries = "".join('    <file alias="%s">%s</file>\n' % (f, f) for f in sorted(out))
    out["animator.qrc"] = ('<!DOCTYPE RCC>\n<!-- Icons of the Animator (made by tools/make_animator_icons.py) -->\n'
                           '<RCC version="1.0">\n  <qresource prefix="/animator">\n' + entries +
                           "  </qresource>\n</RCC>\n")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--dest", default=str(RESOURCES))
    args = parser.parse_args()
    return s.sync(pathlib.Path(args.dest), files(), ("icons",), "tools/make_animator_icons.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
