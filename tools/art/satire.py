"""Sprites of the Satire and sarcasm scene: the talk-show stage, the host's desk, the cue cards and
the tail of a speech bubble.

Run from the repository root: python3 tools/art/satire.py
"""
import os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# The lines of talk run across y 300..740 of the stage (SVG pixels, y down): kept calm and dark, so
# the paper bubbles read on it.
SKYLINE = (300, 210, 1320, 520)       # the backdrop window behind the lines of talk
FLOOR_Y = 760

def spot_beam(x, top, spread, bottom):
    return poly([(x - 18, top), (x + 18, top), (x + spread, bottom), (x - spread, bottom)], WHITE, 0, extra=' fill-opacity="0.07"')

def curtain(x0, x1, flip):
    """A stage curtain hanging at one side, its folds as darker bands."""
    s = rect(x0, -10, x1 - x0, 1100, 0, PURPLE, 0)
    folds = 4
    w = (x1 - x0) / folds
    for i in range(folds):
        fx = x0 + i * w
        s += path("M%s,-10 C%s,300 %s,700 %s,1090 L%s,1090 C%s,700 %s,300 %s,-10 Z"
                  % (n(fx + w * 0.55), n(fx + w * 0.75), n(fx + w * 0.5), n(fx + w * 0.7),
                     n(fx + w * 0.95), n(fx + w * 0.8), n(fx + w * 1.0), n(fx + w * 0.85)), "#5E4585", 0)
    s += rect(x0, -10, x1 - x0, 1100, 0, "url(#%s)" % ("shR" if not flip else "shL"), 0)
    edge = x1 if not flip else x0
    s += line(edge, -10, edge, 1090, SW)
    return s

def skyline():
    x, y, w, h = SKYLINE
    s = rect(x, y, w, h, 40, "url(#night)", 0)
    s += circle(x + w - 220, y + 120, 54, "#FFE7A3", 0, extra=' opacity="0.9"') + circle(x + w - 200, y + 108, 46, "url(#night)", 0)
    rnd = random.Random(15)
    for i in range(60):
        sx, sy = rnd.uniform(x + 30, x + w - 30), rnd.uniform(y + 30, y + 260)
        s += circle(sx, sy, rnd.uniform(2, 4), WHITE, 0, extra=' fill-opacity="0.55"')
    bx = x + 10
    while bx < x + w - 40:
        bw = rnd.uniform(80, 150); bh = rnd.uniform(140, 340)
        top = y + h - bh
        s += rect(bx, top, bw, bh, 8, "#2E3A5C", 0)
        d = ""
        for wy in range(int(top + 20), int(y + h - 30), 36):
            for wx in range(int(bx + 14), int(bx + bw - 24), 30):
                if rnd.random() < 0.35:
                    d += "M%d,%dh14v18h-14z" % (wx, wy)
        if d:
            s += path(d, SUN, 0, extra=' fill-opacity="0.8"')
        bx += bw + rnd.uniform(6, 30)
    s += rect(x, y, w, h, 40, "none", 10, "#1E2033")
    s += rect(x - 10, y - 10, w + 20, h + 20, 48, "none", SW)
    return s

def bg_satire():
    defs = ('<linearGradient id="night" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#1D2B4F"/>'
            '<stop offset="100%" stop-color="#3D5A80"/></linearGradient>'
            '<linearGradient id="shL" x1="100%" y1="0%" x2="0%" y2="60%">'
            '<stop offset="45%" stop-color="#2B2D42" stop-opacity="0"/>'
            '<stop offset="100%" stop-color="#2B2D42" stop-opacity="0.3"/></linearGradient>'
            '<linearGradient id="stage" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#A0673C"/>'
            '<stop offset="100%" stop-color="#7A4E2D"/></linearGradient>'
            '<radialGradient id="pool" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#FFE7A3" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#FFE7A3" stop-opacity="0"/></radialGradient>')
    s = rect(0, 0, 1920, 1080, 0, "#3A3D5C", 0)
    # wall panels with light strips
    for x in range(60, 1920, 180):
        s += rect(x, 60, 120, 700, 14, "#43476A", 0) + rect(x + 52, 90, 16, 640, 8, "#565B85", 0)
    s += skyline()
    # lighting truss and lamps
    s += rect(0, 0, 1920, 44, 0, GREY_D, 0) + line(0, 44, 1920, 44, SW)
    s += stroke_path("".join("M%d,6 L%d,38 M%d,38 L%d,6 " % (x, x + 40, x + 40, x + 80) for x in range(0, 1920, 80)), 4, "#8D99AE")
    for x in (420, 760, 1160, 1500):
        s += spot_beam(x, 80, 260, FLOOR_Y + 80)
        s += rect(x - 28, 40, 56, 50, 12, DARK, SW) + ellipse(x, 92, 22, 8, "#FFE7A3", 4)
    # the stage floor
    s += rect(0, FLOOR_Y, 1920, 1080 - FLOOR_Y, 0, "url(#stage)", 0) + line(0, FLOOR_Y, 1920, FLOOR_Y, SW)
    s += rect(0, FLOOR_Y + 3, 1920, 14, 0, "#C98D52", 0)
    s += stroke_path("".join("M0,%d H1920 " % y for y in range(FLOOR_Y + 70, 1080, 70)), 4, BROWN_D, ' stroke-opacity="0.5"')
    for x in (420, 760, 1160, 1500):
        s += ellipse(x, FLOOR_Y + 110, 260, 60, "url(#pool)", 0)
    # curtains at both sides
    s += curtain(-20, 150, False) + curtain(1770, 1940, True)
    return svg(1920, 1080, s, defs)

DESK_SIZE = (760, 300)

def desk():
    w, h = DESK_SIZE
    s = ""
    # a mug and a microphone on the desk top
    s += rect(600, 40, 64, 74, 14, ORANGE, SW) + path("M664,58 C700,58 700,98 664,98", "none", SW) + rect(606, 52, 20, 40, 8, WHITE, 0, extra=' fill-opacity="0.35"')
    s += line(140, 116, 168, 40, 10) + rect(150, 10, 52, 64, 26, GREY, SW) + stroke_path("M160,30 H192 M160,44 H192 M160,58 H192", 4, GREY_D)
    s += ellipse(132, 118, 40, 12, DARK, 5)
    # the top and the curved front
    s += rect(10, 104, w - 20, 40, 20, BROWN, SW)
    front = "M40,140 H720 L690,290 H70 Z"
    s += path(front, ORANGE, 0) + path(front, "url(#shR)", 0) + path(front, "none", SW)
    s += path("M55,190 H705 L699,218 H61 Z", PAPER, 0) + stroke_path("M55,190 H705 M61,218 H699", 4)
    # the show's emblem: a speech bubble in a ring
    s += circle(380, 204, 62, PAPER, SW)
    bubble = "M346,176 H414 Q428,176 428,190 V212 Q428,226 414,226 H378 L360,244 L362,226 H346 Q332,226 332,212 V190 Q332,176 346,176 Z"
    s += path(bubble, WRONG, 5)
    s += circle(362, 201, 6, WHITE, 0) + circle(380, 201, 6, WHITE, 0) + circle(398, 201, 6, WHITE, 0)
    return svg(w, h, s)

CUE_SIZE = (460, 300)
CUE_CARD = (10, 10, 440, 210)    # where the game writes the card's words

def cue_card():
    w, h = CUE_SIZE
    x, y, cw, ch = CUE_CARD
    s = line(130, 200, 90, 294, 12) + line(330, 200, 370, 294, 12)
    s += line(130, 200, 90, 294, 5, BROWN) + line(330, 200, 370, 294, 5, BROWN)
    s += rect(x + 8, y + 10, cw, ch, 22, "#E3E8EF", SW)
    s += rect(x, y, cw, ch, 22, PAPER, SW)
    s += rect(x + 14, y + ch - 34, cw - 28, 14, 7, "#E9DFC4", 0)
    return svg(w, h, s)

TAIL_SIZE = (48, 40)
# The band at the top has no outline: it lies over the bubble's bottom edge, joining the two.
TAIL_BAND = 12

def bubble_tail():
    w, h = TAIL_SIZE
    b = TAIL_BAND
    s = rect(0, 0, w, b, 0, WHITE, 0)
    s += poly([(6, b - 2), (42, b - 2), (12, h - 4)], WHITE, 0)
    s += stroke_path("M6,%d L12,%d L42,%d" % (b, h - 4, b), SW)
    return svg(w, h, s)

def index_entries():
    """Lines of content/sprites/INDEX.md, for index.py."""
    x, y, w, h = SKYLINE
    return [
        ("bg/satire.svg", "1920x1080", "opaque; talk-show stage: dark wall panels, a night-skyline backdrop window (x %d, y %d, w %d, h %d) "
         "behind the lines of talk, a lighting truss with four lamps, purple curtains at both sides, a wooden stage floor from y %d" % (x, y, w, h, FLOOR_Y)),
        ("satire/desk.svg", "%dx%d" % DESK_SIZE, "the host's desk: brown top with a microphone and a mug, orange front with a paper stripe and a speech-bubble badge"),
        ("satire/cue_card.svg", "%dx%d" % CUE_SIZE, "paper cue card on an easel; its words go in the card rect (x %d, y %d, w %d, h %d)" % CUE_CARD),
        ("satire/bubble_tail.svg", "%dx%d" % TAIL_SIZE, "white tail of a speech bubble with an ink outline, tinted by the game; its top %d pixels are a band without outline that covers the bubble's edge" % TAIL_BAND),
    ]

def generate():
    out = {"bg/satire.svg": bg_satire(), "satire/desk.svg": desk(), "satire/cue_card.svg": cue_card(),
           "satire/bubble_tail.svg": bubble_tail()}
    return [write(k, v) for k, v in out.items()]

if __name__ == "__main__":
    for f_ in generate(): print(f_)
