"""Sprites of the Prevent the spread scene: a town square seen from above, the people on it (round
figures; bad guys spiky with a red megaphone badge, good guys round with a white speech-bubble badge),
the filling ring, the hint ring, the tap burst and the bad guys' landing ring.

Run from the repository root: python3 tools/art/prevent_spread.py
"""
import math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# Every person sprite is PERSON x PERSON with the figure centred; the ring runs round it at RING_R.
PERSON = 160
C = PERSON / 2
RING_R = 66
RING_W = 12
FILL_STEPS = 24
SKIN = ("#F1C27D", "#C68642", "#8D5524", "#FFDBAC")

# ---- the ring ----------------------------------------------------------------------------------------
def ring_track():
    """The empty ring, drawn into every look so a person and its ring are one copy."""
    return (circle(C, C, RING_R, "none", RING_W + 10, INK)
            + circle(C, C, RING_R, "none", RING_W, PAPER))

def ring_fill(fraction):
    """The ring's filled part, clockwise from the top, with square ends that meet the track."""
    if fraction >= 1:
        return circle(C, C, RING_R, "none", RING_W, ORANGE)
    steps = max(2, int(96 * fraction) + 1)
    pts = []
    for i in range(steps + 1):
        a = 2 * math.pi * fraction * i / steps
        pts.append((C + RING_R * math.sin(a), C - RING_R * math.cos(a)))
    d = "M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="butt"/>\n'
            % (d, ORANGE, n(RING_W)))

# ---- faces and heads ---------------------------------------------------------------------------------
HEAD = (C, 64)
HEAD_R = 25

def eyes_happy(x, y):
    s = ""
    for ex in (x - 9, x + 9):
        s += ellipse(ex, y, 3.8, 5.2, INK, 0) + circle(ex + 1.4, y - 2, 1.5, WHITE, 0)
    s += circle(x - 16, y + 8, 4, WRONG, 0, extra=' opacity="0.3"') + circle(x + 16, y + 8, 4, WRONG, 0, extra=' opacity="0.3"')
    return s

def eyes_sly(x, y):
    """Half-closed eyes under slanted brows: up to something."""
    s = ""
    for ex, side in ((x - 9, -1), (x + 9, 1)):
        s += path("M%s,%s Q%s,%s %s,%s Z" % (n(ex - 5), n(y), n(ex), n(y + 6), n(ex + 5), n(y)), INK, 0)
        s += stroke_path("M%s,%s L%s,%s" % (n(ex - 6 * side), n(y - 8), n(ex + 6 * side), n(y - 4)), 3.5)
    return s

def head(skin, hair_d, hair, face, mouth):
    x, y = HEAD
    s = circle(x, y, HEAD_R, skin, SW)
    s += path(hair_d, hair, 5)
    s += face(x, y + 2)
    s += stroke_path(mouth, 3.5)
    return s

SMILE = "M%s,%s Q%s,%s %s,%s" % (n(C - 6), 74, n(C), 79, n(C + 6), 74)
SMIRK = "M%s,%s Q%s,%s %s,%s" % (n(C - 7), 76, n(C + 2), 79, n(C + 8), 71)

def hair_top(x=C, y=HEAD[1]):
    return "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(x - 25), n(y - 2), n(x - 24), n(y - 30), n(x + 24), n(y - 30), n(x + 25), n(y - 2),
        n(x + 14), n(y - 14), n(x - 10), n(y - 16), n(x - 25), n(y - 2))

# ---- badges ------------------------------------------------------------------------------------------
BADGE = (106, 108)

def badge_bubble():
    """White round speech bubble with three dots: this one passes on what it heard."""
    x, y = BADGE
    s = path("M%s,%s L%s,%s L%s,%s Z" % (n(x - 8), n(y + 8), n(x - 14), n(y + 18), n(x), n(y + 11)), WHITE, 5)
    s += circle(x, y, 15, WHITE, 5)
    for dx in (-6, 0, 6):
        s += circle(x + dx, y, 2.6, INK, 0)
    return s

def badge_megaphone():
    """Red diamond with a white megaphone: this one starts rumours."""
    x, y = BADGE
    s = poly([(x, y - 20), (x + 20, y), (x, y + 20), (x - 20, y)], WRONG, 5)
    s += poly([(x - 9, y - 3), (x + 7, y - 10), (x + 7, y + 10), (x - 9, y + 3)], WHITE, 3)
    s += rect(x - 12, y - 4, 4, 8, 1.5, WHITE, 2.5)
    return s

# ---- people ------------------------------------------------------------------------------------------
def good_guy(shirt, skin, hair, extra="", mouth=SMILE):
    s = ring_track()
    body = ellipse_pts(C, 92, 40, 34)
    s += poly(body, shirt, SW) + poly(body, "url(#shD)", 0)
    # the round shoulders' collar
    s += stroke_path("M%s,%s Q%s,%s %s,%s" % (n(C - 16), 82, n(C), 92, n(C + 16), 82), 4, INK, ' stroke-opacity="0.5"')
    s += head(skin, hair_top(), hair, eyes_happy, mouth) + extra
    s += badge_bubble()
    return svg(PERSON, PERSON, s)

def bun():
    return circle(C, 36, 9, INK, 5)

def cap(color):
    x, y = HEAD
    return (path("M%s,%s C%s,%s %s,%s %s,%s Z" % (n(x - 24), n(y - 6), n(x - 22), n(y - 32), n(x + 22), n(y - 32), n(x + 24), n(y - 6)), color, 5)
            + path("M%s,%s Q%s,%s %s,%s Z" % (n(x - 22), n(y - 8), n(x), n(y - 2), n(x + 22), n(y - 8)), color, 5))

def glasses():
    x, y = HEAD[0], HEAD[1] + 2
    return circle(x - 9, y, 7, "none", 3) + circle(x + 9, y, 7, "none", 3) + stroke_path("M%s,%s H%s" % (n(x - 2), n(y), n(x + 2)), 3)

def bad_guy(cloak, skin, hat):
    s = ring_track()
    spikes = star_pts(C, 92, 46, 33, 9, rot=-math.pi / 2 + math.pi / 9)
    s += poly(spikes, cloak, SW) + poly(spikes, "url(#shD)", 0)
    s += head(skin, hair_top(), INK, eyes_sly, SMIRK) + hat
    s += badge_megaphone()
    return svg(PERSON, PERSON, s)

def fedora(color):
    x, y = HEAD
    return (ellipse(x, y - 16, 34, 10, color, 5)
            + path("M%s,%s C%s,%s %s,%s %s,%s Z" % (n(x - 18), n(y - 16), n(x - 18), n(y - 40), n(x + 18), n(y - 40), n(x + 18), n(y - 16)), color, 5)
            + rect(x - 18, y - 23, 36, 6, 2, WRONG, 0))

def beanie(color, stripe):
    x, y = HEAD
    return (path("M%s,%s C%s,%s %s,%s %s,%s Z" % (n(x - 26), n(y - 6), n(x - 26), n(y - 38), n(x + 26), n(y - 38), n(x + 26), n(y - 6)), color, 5)
            + rect(x - 26, y - 14, 52, 10, 4, stripe, 4) + circle(x, y - 34, 7, stripe, 4))

def hood(color):
    x, y = HEAD
    return path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(x - 28), n(y + 8), n(x - 34), n(y - 20), n(x - 10), n(y - 44), n(x), n(y - 48),
        n(x + 10), n(y - 44), n(x + 34), n(y - 20), n(x + 28), n(y + 8),
        n(x + 20), n(y - 22), n(x - 20), n(y - 22), n(x - 28), n(y + 8)), color, 5)

# ---- hints and effects -------------------------------------------------------------------------------
def hint_ring():
    """Dashed sun-yellow ring round a person to tap; drawn larger than the ring it surrounds."""
    size, r = 200, 88
    s = ""
    for layer, (w, col) in enumerate(((20, INK), (10, SUN))):
        for i in range(12):
            a0 = 2 * math.pi * i / 12 + 0.08
            a1 = a0 + 2 * math.pi / 12 * 0.55
            pts = [(size / 2 + r * math.sin(a0 + (a1 - a0) * k / 6), size / 2 - r * math.cos(a0 + (a1 - a0) * k / 6)) for k in range(7)]
            s += stroke_path("M" + " L".join("%s,%s" % (n(x), n(y)) for x, y in pts), w, col)
    return svg(size, size, s)

def tap_burst():
    """Short rays round the ring: the tap landed."""
    size = 180
    s = ""
    for w, col in ((14, INK), (7, SUN)):
        for i in range(8):
            a = 2 * math.pi * i / 8 + math.pi / 8
            s += line(size / 2 + 70 * math.sin(a), size / 2 - 70 * math.cos(a),
                      size / 2 + 84 * math.sin(a), size / 2 - 84 * math.cos(a), w, col)
    return svg(size, size, s)

def landing_ring():
    """A puff of dust round a bad guy as it lands on the square."""
    size = 180
    s = circle(size / 2, size / 2, 76, "none", 14, INK, ' stroke-opacity="0.35"')
    s += circle(size / 2, size / 2, 76, "none", 8, WHITE)
    return svg(size, size, s)

# ---- the town square ---------------------------------------------------------------------------------
ROOF_BAND = 190      # rooftops along the top: the run's clock sits there and nobody stands there

def tree(x, y, r):
    return (circle(x + 6, y + 8, r, INK, 0, extra=' opacity="0.15"') + circle(x, y, r, LEAF, SW)
            + circle(x - r * 0.25, y - r * 0.25, r * 0.55, "#78C283", 0) + circle(x, y, r * 0.16, BROWN_D, 0, extra=' opacity="0.5"'))

def bench(x, y, vertical=False):
    w, h = (34, 120) if vertical else (120, 34)
    s = rect(x, y, w, h, 8, BROWN, 5)
    if vertical:
        s += stroke_path("M%s,%s V%s M%s,%s V%s" % (n(x + 12), n(y + 8), n(y + h - 8), n(x + 22), n(y + 8), n(y + h - 8)), 3, BROWN_D)
    else:
        s += stroke_path("M%s,%s H%s M%s,%s H%s" % (n(x + 8), n(y + 12), n(x + w - 8), n(x + 8), n(y + 22), n(x + w - 8)), 3, BROWN_D)
    return s

def lamp(x, y):
    return circle(x + 4, y + 5, 14, INK, 0, extra=' opacity="0.15"') + circle(x, y, 14, NAVY, 5) + circle(x, y, 6, SUN, 0)

def roofs():
    s = rect(0, 0, 1920, ROOF_BAND, 0, "#C9B79C", 0)
    x = -20
    rnd = random.Random(11)
    cols = ("#D9825B", NAVY, "#C8553D", TEAL_D, "#B86B4B", GREY_D, "#D9825B", "#8E5A9B")
    i = 0
    while x < 1940:
        w = rnd.choice((200, 230, 260, 300))
        c = cols[i % len(cols)]
        s += rect(x, -20, w - 8, ROOF_BAND + 2, 10, c, SW)
        # ridge, tiles and a chimney, seen from above
        s += rect(x, -20, (w - 8) / 2, ROOF_BAND + 2, 0, INK, 0, extra=' opacity="0.12"')
        s += line(x + (w - 8) / 2, -10, x + (w - 8) / 2, ROOF_BAND - 12, 5, INK, ' stroke-opacity="0.45"')
        rows = "".join("M%s,%sH%s" % (n(x + 10), n(yy), n(x + w - 18)) for yy in range(30, ROOF_BAND - 10, 34))
        s += stroke_path(rows, 3, INK, ' stroke-opacity="0.18"')
        if i % 2 == 0:
            cx = x + rnd.uniform(30, w - 90)
            s += rect(cx, rnd.uniform(40, 110), 40, 40, 6, "#E9DFC8", 5)
        x += w
        i += 1
    # the gutter's shadow on the square
    s += rect(0, ROOF_BAND, 1920, 14, 0, INK, 0, extra=' opacity="0.14"')
    s += line(0, ROOF_BAND, 1920, ROOF_BAND, SW)
    return s

def paving():
    s = rect(0, 0, 1920, 1080, 0, "#EDE3CC", 0)
    d = ""
    for j, y in enumerate(range(ROOF_BAND, 1080, 60)):
        d += "M0,%dH1920" % y
        off = 0 if j % 2 == 0 else 45
        for x in range(-off, 1920, 90):
            d += "M%d,%dV%d" % (x, y, y + 60)
    s += stroke_path(d, 3, "#D6C8A8")
    return s

def mosaic():
    cx, cy = 960, 620
    s = circle(cx, cy, 330, "#E4D6B8", 0) + circle(cx, cy, 330, "none", 8, "#D3C29E")
    s += circle(cx, cy, 250, "none", 5, "#D3C29E")
    s += poly(star_pts(cx, cy, 235, 70, 8, rot=-math.pi / 2), "#DCCBA8", 0)
    s += poly(star_pts(cx, cy, 180, 60, 4, rot=-math.pi / 2), "#D8C49C", 0)
    s += circle(cx, cy, 56, "#E4D6B8", 5, "#D3C29E")
    return s

def bg_square():
    s = paving() + mosaic()
    # flower beds and a low hedge along the bottom
    s += rect(-20, 1036, 1960, 70, 0, LEAF, SW)
    rnd = random.Random(5)
    for x in range(20, 1920, 46):
        s += circle(x + rnd.uniform(-8, 8), 1058 + rnd.uniform(-6, 6), 8, rnd.choice((PINK, SUN, WHITE, WRONG)), 3)
    # trees, benches and lamps round the edge of the square
    for x, y, r in ((70, 300, 58), (70, 620, 52), (70, 930, 56), (1850, 320, 56), (1850, 640, 58), (1850, 940, 52)):
        s += tree(x, y, r)
    s += bench(140, 440, True) + bench(140, 760, True) + bench(1746, 460, True) + bench(1746, 780, True)
    for x, y in ((330, 250), (1590, 250), (330, 990), (1590, 990)):
        s += lamp(x, y)
    s += roofs()
    return svg(1920, 1080, s)

# ---- all of it ---------------------------------------------------------------------------------------
def index_entries():
    """Lines of content/sprites/INDEX.md, for index.py."""
    size = "%dx%d" % (PERSON, PERSON)
    figure = ("the empty ring (paper, ink edges, r %d, %d wide) runs round the figure, centre (%d, %d); badge centred at (%d, %d)"
              % ((RING_R, RING_W, C, C) + BADGE))
    goods = ("smiling, teal shirt, brown hair", "surprised, sun-yellow shirt, black hair in a bun",
             "smiling, green shirt, ginger hair, sky-blue cap", "smiling, pink shirt, grey hair, glasses")
    bads = ("purple cloak, black fedora with a red band", "navy cloak, dark beanie with a red stripe and bobble", "dark cloak, grey pointed hood")
    out = [("bg/prevent_spread.svg", "1920x1080", "opaque; a town square from above: paving slabs, a pale compass-rose mosaic (centre 960, 620, r 330), "
            "trees, benches and lamps along both sides, a flower bed along the bottom, rooftops along the top (y 0..%d) under the run's clock" % ROOF_BAND)]
    out += [("prevent_spread/good_guy_%d.svg" % i, size, "a good guy from above, round body and head; %s; white speech-bubble badge; %s"
             % (look, figure)) for i, look in enumerate(goods)]
    out += [("prevent_spread/bad_guy_%d.svg" % i, size, "a bad guy from above: spiky cloak, sly half-closed eyes and a smirk; %s; red diamond badge with a white megaphone; %s"
             % (look, figure)) for i, look in enumerate(bads)]
    out += [("prevent_spread/ring_fill_%02d.svg" % k, size, "the ring's orange fill, %d/%d of the turn clockwise from the top, over the ring drawn into the looks"
             % (k, FILL_STEPS)) for k in range(1, FILL_STEPS + 1)]
    out += [("prevent_spread/hint_ring.svg", "200x200", "dashed sun-yellow ring (r 88) round a person to tap"),
            ("prevent_spread/tap_burst.svg", "180x180", "eight short sun-yellow rays round the ring: a tap landed"),
            ("prevent_spread/landing_ring.svg", "180x180", "a white puff ring (r 76): a bad guy lands")]
    return out

def generate():
    out = {
        "good_guy_0": good_guy(TEAL, SKIN[0], BROWN),
        "good_guy_1": good_guy(SUN, SKIN[1], INK, bun(), "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            n(C - 4), 75, n(C), 70, n(C + 4), 75, n(C), 80, n(C - 4), 75)),
        "good_guy_2": good_guy(RIGHT, SKIN[3], ORANGE, cap(SKY)),
        "good_guy_3": good_guy(PINK, SKIN[2], GREY, glasses()),
        "bad_guy_0": bad_guy(PURPLE, SKIN[0], fedora(INK)),
        "bad_guy_1": bad_guy(NAVY, SKIN[2], beanie(DARK, WRONG)),
        "bad_guy_2": bad_guy(DARK, SKIN[3], hood(GREY_D)),
        "hint_ring": hint_ring(),
        "tap_burst": tap_burst(),
        "landing_ring": landing_ring(),
    }
    for k in range(1, FILL_STEPS + 1):
        out["ring_fill_%02d" % k] = svg(PERSON, PERSON, ring_fill(k / FILL_STEPS))
    for name, text in out.items():
        print(write("prevent_spread/%s.svg" % name, text))
    print(write("bg/prevent_spread.svg", bg_square()))

if __name__ == "__main__":
    generate()
