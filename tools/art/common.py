"""Shared helpers for the Newsproof sprite generator: palette, SVG wrapper, geometry."""
import math, os

INK = "#2B2D42"; PAPER = "#F8F4E3"; SKY = "#8ECAE6"; TEAL = "#219EBC"; SUN = "#FFB703"
ORANGE = "#FB8500"; RIGHT = "#2A9D8F"; WRONG = "#E63946"; GREY = "#8D99AE"
WHITE = "#FFFFFF"
# Extra tints (skins and scenery).
SILVER = "#C9D2DE"; SILVER_L = "#E3E8EF"; GOLD = "#FFD166"; PURPLE = "#7B5EA7"; LAVENDER = "#B8A1E3"
BROWN = "#A0673C"; BROWN_D = "#7A4E2D"; TAN = "#D9B382"; PINK = "#F4A6C0"; NAVY = "#3D5A80"
DARK = "#4A4E69"; MINT = "#A8DADC"; CREAM = "#F3E7C9"; OLDPAPER = "#E9D8A6"; LEAF = "#5FAF6A"
TEAL_D = "#17809A"; ORANGE_D = "#D96F00"; RIGHT_D = "#1F7A6F"; WRONG_D = "#B82C38"; GREY_D = "#6C7791"
# What carries a label (buttons, the results card's band, signs) takes these darker shades of the
# same hues, as the game's labels do (src/names/Palette.h): white or paper text on them reads at
# 4.5:1, on orange, whose labels are all large, at 3:1. The *_PRESSED shades are their pressed looks.
TEAL_UI = "#19788F"; ORANGE_UI = "#DF7600"; RIGHT_UI = "#217B70"; WRONG_UI = "#D81B29"
TEAL_PRESSED = "#156478"; ORANGE_PRESSED = "#C46800"; RIGHT_PRESSED = "#1B665D"; WRONG_PRESSED = "#B71722"

OUT = os.environ.get("SPRITES", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites"))
SW = 6

def n(x):
    s = "%.1f" % x
    if s.endswith(".0"): s = s[:-2]
    if s == "-0": s = "0"
    return s

# One soft shade per shape: a transparent-to-ink overlay laid over a flat fill.
# Coordinates are percentages: nanosvg reads bare numbers in bounding-box units as pixels.
SHADE_DEFS = (
    '<linearGradient id="shR" x1="0%" y1="0%" x2="100%" y2="60%">'
    '<stop offset="45%" stop-color="#2B2D42" stop-opacity="0"/>'
    '<stop offset="100%" stop-color="#2B2D42" stop-opacity="0.26"/></linearGradient>'
    '<linearGradient id="shD" x1="0%" y1="0%" x2="0%" y2="100%">'
    '<stop offset="55%" stop-color="#2B2D42" stop-opacity="0"/>'
    '<stop offset="100%" stop-color="#2B2D42" stop-opacity="0.24"/></linearGradient>'
    '<linearGradient id="shU" x1="0%" y1="0%" x2="0%" y2="100%">'
    '<stop offset="0%" stop-color="#2B2D42" stop-opacity="0.28"/>'
    '<stop offset="45%" stop-color="#2B2D42" stop-opacity="0"/></linearGradient>'
)

def svg(w, h, body, defs=""):
    d = "<defs>" + SHADE_DEFS + defs + "</defs>\n"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (w, h, w, h)) + d + body + "</svg>\n"

def write(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)
    return path

def st(sw=SW, color=INK):
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (color, n(sw))

# ---- elements -------------------------------------------------------------------------------
def poly(pts, fill, sw=SW, stroke=INK, extra=""):
    p = " ".join("%s,%s" % (n(x), n(y)) for x, y in pts)
    s = st(sw, stroke) if sw else ""
    return '<polygon points="%s" fill="%s"%s%s/>\n' % (p, fill, s, extra)

def path(d, fill, sw=SW, stroke=INK, extra=""):
    s = st(sw, stroke) if sw else ""
    return '<path d="%s" fill="%s"%s%s/>\n' % (d, fill, s, extra)

def circle(cx, cy, r, fill, sw=SW, stroke=INK, extra=""):
    s = st(sw, stroke) if sw else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>\n' % (n(cx), n(cy), n(r), fill, s, extra)

def ellipse(cx, cy, rx, ry, fill, sw=SW, stroke=INK, extra=""):
    s = st(sw, stroke) if sw else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>\n' % (n(cx), n(cy), n(rx), n(ry), fill, s, extra)

def rect(x, y, w, h, r, fill, sw=SW, stroke=INK, extra=""):
    s = st(sw, stroke) if sw else ""
    rr = ' rx="%s" ry="%s"' % (n(r), n(r)) if r else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>\n' % (n(x), n(y), n(w), n(h), rr, fill, s, extra)

def line(x1, y1, x2, y2, sw=SW, stroke=INK, extra=""):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" fill="none"%s%s/>\n' % (n(x1), n(y1), n(x2), n(y2), st(sw, stroke), extra)

def stroke_path(d, sw=SW, stroke=INK, extra=""):
    return '<path d="%s" fill="none"%s%s/>\n' % (d, st(sw, stroke), extra)

def shade(el_fn, *a, grad="shR"):
    """The same shape again, filled with a shade overlay and no stroke."""
    return el_fn(*a, fill="url(#%s)" % grad, sw=0)

# ---- geometry -------------------------------------------------------------------------------
def ellipse_pts(cx, cy, rx, ry, k=72, a0=0.0):
    return [(cx + rx * math.cos(a0 + 2 * math.pi * i / k), cy + ry * math.sin(a0 + 2 * math.pi * i / k)) for i in range(k)]

def star_pts(cx, cy, r1, r2, k=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * k):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / k
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def area(p):
    return sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p))) / 2

def clip(subject, clipper):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon."""
    sign = 1 if area(clipper) > 0 else -1
    def inside(p, a, b):
        return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0
    def inter(p, q, a, b):
        x1, y1 = p; x2, y2 = q; x3, y3 = a; x4, y4 = b
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(d) < 1e-9: return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp: break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b): out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out

def slab_h(y1, y2, x0=-2000, x1=4000):
    return [(x0, y1), (x1, y1), (x1, y2), (x0, y2)]

def slab_v(x1, x2, y0=-2000, y1=4000):
    return [(x1, y0), (x2, y0), (x2, y1), (x1, y1)]

def quad_pts(p0, c, p1, k=16):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]) for t in [i / k for i in range(k + 1)]]

def simplify(pts, eps=0.05):
    out = []
    for p in pts:
        if not out or abs(p[0] - out[-1][0]) > eps or abs(p[1] - out[-1][1]) > eps:
            out.append(p)
    return out
