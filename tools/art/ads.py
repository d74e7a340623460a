"""Sprites of the house adverts, the "Free coins" hint bubble, the feedback prompt and the data panel.
Same style as ui.py: flat shapes, ink outline, one soft shade per shape (run from tools/art)."""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
from ui import disc, outlined_stroke, gloss

W, H = 1920, 1080


def backdrop():
    """The advert's full screen: teal rays from behind the card, a darker band for the countdown words
    at the bottom, and a little confetti along the edges."""
    cx, cy = 960, 520
    s = rect(0, 0, W, H, 0, TEAL, 0)
    k = 24
    for i in range(0, k, 2):
        a0 = 2 * math.pi * i / k
        a1 = 2 * math.pi * (i + 1) / k
        r = 2400
        pts = [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]
        s += poly(pts, SKY, 0, extra=' fill-opacity="0.22"')
    s += ellipse(cx, cy, 900, 520, WHITE, 0, extra=' fill-opacity="0.10"')
    s += rect(0, 890, W, 190, 0, TEAL_D, 0) + line(0, 890, W, 890, SW)
    confetti = [(120, 260, SUN), (260, 140, ORANGE), (90, 620, PAPER), (230, 820, SUN), (1700, 230, PAPER),
                (1830, 420, ORANGE), (1760, 700, SUN), (1740, 860, PAPER), (420, 60, PAPER), (1480, 70, SUN)]
    for i, (x, y, col) in enumerate(confetti):
        if i % 2:
            s += poly(star_pts(x, y, 22, 9), col, 4)
        else:
            s += circle(x, y, 13, col, 4)
    return svg(W, H, s)


def countdown():
    out = {}
    s = disc(62, 62, 56, TEAL_D) + circle(62, 62, 43, "none", 11, PAPER, ' stroke-opacity="0.35"')
    out["countdown_disc"] = svg(124, 124, s)
    out["countdown_ring"] = svg(124, 124, circle(62, 62, 43, "none", 11, SUN))
    return out


def tip_bulb():
    """A lit bulb: the idea a tip gives."""
    s = '<g transform="translate(0 24)">\n'
    cx, cy, r = 210, 190, 132
    for i in range(9):
        a = math.pi + math.pi * i / 8
        x1, y1 = cx + (r + 26) * math.cos(a), cy + (r + 26) * math.sin(a)
        x2, y2 = cx + (r + 62) * math.cos(a), cy + (r + 62) * math.sin(a)
        s += outlined_stroke("M%s,%s L%s,%s" % (n(x1), n(y1), n(x2), n(y2)), 12, SUN, 24)
    glass = ("M152,322 C152,286 78,258 78,190 A132,132 0 1 1 342,190 C342,258 268,286 268,322 Z")
    s += path(glass, GOLD, 0) + path(glass, "url(#shR)", 0) + path(glass, "none", SW)
    s += stroke_path("M128,150 A92,92 0 0 1 190,96", 14, WHITE, ' stroke-opacity="0.7"')
    s += stroke_path("M180,322 L180,250 Q195,212 210,250 Q225,212 240,250 L240,322", 8, ORANGE)
    for i, y in enumerate((322, 352, 382)):
        col = SILVER if i % 2 == 0 else SILVER_L
        s += rect(146, y, 128, 32, 14, col, 0) + rect(146, y, 128, 32, 14, "url(#shD)", 0) + rect(146, y, 128, 32, 14, "none", SW)
    s += path("M168,414 L252,414 L236,446 L184,446 Z", DARK, SW)
    for x, y, rr in ((60, 420, 20), (368, 380, 16), (350, 40, 14)):
        s += poly(star_pts(x, y, rr, rr * 0.42), PAPER, 4)
    s += "</g>\n"
    return svg(420, 500, s)


def spotlight():
    """The light a skin stands in."""
    s = poly([(204, 0), (276, 0), (468, 530), (12, 530)], "url(#beam)", 0)
    s += ellipse(240, 516, 226, 40, SUN, 0, extra=' fill-opacity="0.35"')
    for x, y, rr in ((60, 120, 22), (420, 180, 18), (90, 380, 14), (400, 420, 20)):
        s += poly(star_pts(x, y, rr, rr * 0.42), PAPER, 4)
    beam = ('<linearGradient id="beam" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#FFB703" stop-opacity="0"/>'
            '<stop offset="100%" stop-color="#FFB703" stop-opacity="0.34"/></linearGradient>')
    return svg(480, 560, s, beam)


def hint_bubble():
    """A speech bubble whose tail, at 83 % of its width, points down at the button it explains."""
    d = ("M39,3 H561 A36,36 0 0 1 597,39 V114 A36,36 0 0 1 561,150 H530 L498,187 L466,150 H39 "
         "A36,36 0 0 1 3,114 V39 A36,36 0 0 1 39,3 Z")
    s = path(d, PAPER, 0) + path(d, "url(#shD)", 0) + path(d, "none", SW)
    return svg(600, 190, s)


def form():
    """A clipboard with a short form, a star rating, a pencil, and a heart in a speech bubble."""
    s = rect(40, 50, 300, 400, 30, BROWN, 0) + rect(40, 50, 300, 400, 30, "url(#shR)", 0) + rect(40, 50, 300, 400, 30, "none", SW)
    s += rect(66, 86, 248, 340, 14, PAPER, SW)
    s += rect(130, 34, 120, 52, 16, SILVER, 0) + rect(130, 34, 120, 52, 16, "url(#shD)", 0) + rect(130, 34, 120, 52, 16, "none", SW)
    s += circle(190, 50, 9, DARK, 0)
    for i in range(5):
        s += poly(star_pts(104 + 43 * i, 132, 19, 8), SUN if i < 4 else PAPER, 4)
    for y, filled in ((196, True), (256, False), (316, True)):
        s += rect(88, y - 18, 36, 36, 8, WHITE, 5)
        if filled:
            s += outlined_stroke("M95,%d L104,%d L119,%d" % (y, y + 10, y - 10), 6, RIGHT, 12)
        s += line(140, y - 6, 290, y - 6, 7, GREY) + line(140, y + 10, 250, y + 10, 7, GREY)
    s += line(92, 376, 290, 376, 7, GREY)
    # The pencil, lying across the bottom corner.
    s += '<g transform="rotate(-38 318 400)">\n'
    s += rect(246, 380, 136, 40, 8, ORANGE, 0) + rect(246, 380, 136, 40, 8, "url(#shD)", 0) + rect(246, 380, 136, 40, 8, "none", SW)
    s += rect(222, 380, 30, 40, 8, PINK, SW)
    s += path("M382,380 L414,400 L382,420 Z", TAN, SW) + path("M402,393 L414,400 L402,407 Z", INK, 0)
    s += "</g>\n"
    bubble = "M300,6 H392 A22,22 0 0 1 414,28 V84 A22,22 0 0 1 392,106 H352 L330,128 L334,106 H300 A22,22 0 0 1 278,84 V28 A22,22 0 0 1 300,6 Z"
    s += path(bubble, WHITE, 0) + path(bubble, "none", SW)
    heart = "M346,90 C326,76 312,64 312,48 C312,36 321,28 331,28 C338,28 343,32 346,38 C349,32 354,28 361,28 C371,28 380,36 380,48 C380,64 366,76 346,90 Z"
    s += path(heart, WRONG, 0) + path(heart, "url(#shR)", 0) + path(heart, "none", 5)
    return svg(420, 480, s)


def erase():
    """A bin with the player's things going in, and a warning sign: this cannot be undone."""
    s = ""
    # A paper and a coin on their way in, behind the bin's rim.
    s += '<g transform="rotate(-14 150 150)">\n' + rect(96, 70, 120, 150, 10, PAPER, SW)
    for y in (102, 128, 154, 180):
        s += line(116, y, 196, y, 6, GREY)
    s += "</g>\n"
    s += circle(250, 168, 44, SUN, 0) + circle(250, 168, 44, "url(#shR)", 0) + circle(250, 168, 44, "none", SW)
    s += poly(star_pts(250, 170, 22, 9), ORANGE, 0)
    body = "M70,226 L310,226 L286,420 A16,16 0 0 1 270,434 L110,434 A16,16 0 0 1 94,420 Z"
    s += path(body, GREY, 0) + path(body, "url(#shR)", 0) + path(body, "none", SW)
    for x in (140, 190, 240):
        s += line(x, 262, x - (x - 190) * 0.1, 398, 8, GREY_D)
    s += rect(48, 200, 284, 36, 16, GREY_D, 0) + rect(48, 200, 284, 36, 16, "url(#shD)", 0) + rect(48, 200, 284, 36, 16, "none", SW)
    # The warning sign.
    tri = "M318,18 L374,116 L262,116 Z"
    s += path(tri, SUN, 0) + path(tri, "url(#shR)", 0) + path(tri, "none", SW)
    s += rect(311, 46, 14, 40, 6, INK, 0) + circle(318, 100, 8, INK, 0)
    return svg(380, 440, s)


def index_entries():
    """Lines of content/sprites/INDEX.md, for index.py."""
    return [
        ("ads/backdrop.svg", "1920x1080", "opaque; the house advert's screen: teal rays from behind the card (centre 960, 520), confetti along the edges, a darker band from y 890 for the countdown words"),
        ("ads/countdown_disc.svg", "124x124", "dark teal disc with a faint ring track (r 43), blank for the seconds"),
        ("ads/countdown_ring.svg", "124x124", "sun-yellow ring (r 43) drawn over the disc as a radial fill"),
        ("ads/tip_bulb.svg", "420x500", "a lit bulb with rays and sparkles: the picture of a tip advert"),
        ("ads/spotlight.svg", "480x560", "a soft sun-yellow beam with a pool of light at its foot, for a skin on its stand"),
        ("menu/hint_bubble.svg", "600x190", "paper speech bubble, body (x 3, y 3, w 594, h 147), tail tip at (498, 187): 83 % of the width"),
        ("feedback/form.svg", "420x480", "a clipboard with a short form, a star rating, a pencil, and a heart in a speech bubble"),
        ("feedback/erase.svg", "380x440", "a bin with a paper and a coin going in, and a warning sign at the top right"),
    ]


def generate():
    files = [write("ads/backdrop.svg", backdrop())]
    for name, text in countdown().items():
        files.append(write("ads/%s.svg" % name, text))
    files.append(write("ads/tip_bulb.svg", tip_bulb()))
    files.append(write("ads/spotlight.svg", spotlight()))
    files.append(write("menu/hint_bubble.svg", hint_bubble()))
    files.append(write("feedback/form.svg", form()))
    files.append(write("feedback/erase.svg", erase()))
    return files


if __name__ == "__main__":
    for f in generate():
        print(f)
