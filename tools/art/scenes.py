"""Backgrounds and the sprites of the Shredder, Don't share and results screens."""
import math, random
from common import *

def cloud(x, y, s=1.0, fill=WHITE, sw=5):
    d = ("M{a},{b} C{c},{b} {c},{d} {e},{f} C{e},{g} {h},{g} {i},{j} C{k},{l} {m},{l} {n_},{j} "
         "C{o},{j} {o},{b} {p},{b} Z")
    k = lambda v: n(v)
    pts = dict(a=k(x), b=k(y), c=k(x - 40 * s), d=k(y - 44 * s), e=k(x + 10 * s), f=k(y - 50 * s),
               g=k(y - 96 * s), h=k(x + 90 * s), i=k(x + 110 * s), j=k(y - 56 * s), k=k(x + 130 * s),
               l=k(y - 80 * s), m=k(x + 180 * s), n_=k(x + 190 * s), o=k(x + 240 * s), p=k(x + 200 * s))
    return path(d.format(**pts), fill, sw)

def rays(cx, cy, count, r, fill, extra=""):
    s = ""
    for i in range(count):
        a0 = 2 * math.pi * i / count; a1 = a0 + math.pi / count
        s += poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill, 0, extra=extra)
    return s

def windows(x, y, w, h, cols, rows, col, lit=SUN, seed=1):
    rnd = random.Random(seed)
    gx = w / cols; gy = h / rows; d = ""; dl = ""
    for j in range(rows):
        for i in range(cols):
            piece = "M%s,%sh%sv%sh-%sz" % (n(x + i * gx + gx * 0.22), n(y + j * gy + gy * 0.2), n(gx * 0.56), n(gy * 0.55), n(gx * 0.56))
            if rnd.random() < 0.28: dl += piece
            else: d += piece
    return path(d, col, 0) + (path(dl, lit, 0) if dl else "")

# ---- backgrounds -----------------------------------------------------------------------------
def bg_menu():
    defs = ('<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#D6EEF8"/>'
            '<stop offset="100%" stop-color="#8ECAE6"/></linearGradient>')
    s = rect(0, 0, 1920, 1080, 0, "url(#sky)", 0)
    s += circle(1600, 190, 150, "#FFE7A3", 0, extra=' opacity="0.55"') + circle(1600, 190, 96, SUN, 6)
    # No cloud behind the profile and the clock of the day at the top left.
    s += cloud(470, 330, 0.7) + cloud(760, 170, 0.9) + cloud(1230, 300, 1.0) + cloud(1700, 420, 0.7)
    # far skyline, flat and pale
    far = [(0, 700), (90, 700), (90, 610), (200, 610), (200, 660), (300, 660), (300, 560), (380, 560), (380, 640), (520, 640),
           (520, 590), (640, 590), (640, 680), (760, 680), (760, 540), (860, 540), (860, 620), (1060, 620), (1060, 580), (1180, 580),
           (1180, 650), (1300, 650), (1300, 560), (1400, 560), (1400, 630), (1560, 630), (1560, 590), (1700, 590), (1700, 660),
           (1800, 660), (1800, 600), (1920, 600), (1920, 1080), (0, 1080)]
    s += poly(far, "#B7DDEE", 0)
    # front row of buildings
    b = [(40, 690, 200, TEAL, 5, 5), (270, 760, 170, NAVY, 4, 4), (1480, 720, 190, NAVY, 4, 5), (1700, 660, 200, TEAL, 5, 6),
         (470, 800, 150, GREY, 3, 3), (1300, 790, 160, GREY, 3, 3)]
    for i, (x, y, w, c, cols, rows) in enumerate(b):
        s += rect(x, y, w, 1000 - y, 14, c, SW) + rect(x, y, w, 1000 - y, 14, "url(#shR)", 0)
        s += windows(x + 14, y + 24, w - 28, 960 - y - 24 - 40, cols, rows, "#DDEFF7", SUN, i + 3)
    # the newsroom: a big building with a dish, an antenna and a blank billboard
    s += line(960, 420, 960, 330, 8) + circle(960, 322, 12, WRONG, 6)
    s += rect(700, 470, 520, 530, 24, SKY, SW) + rect(700, 470, 520, 530, 24, "url(#shR)", 0)
    s += line(1120, 466, 1120, 440, 8) + '<g transform="rotate(-25 1120 430)">' + path("M1070,420 Q1120,480 1170,420 Z", SILVER_L, SW) + "</g>\n"
    s += rect(740, 520, 440, 120, 18, PAPER, SW)          # billboard: blank for a name
    s += rect(760, 540, 80, 80, 8, GREY, 0) + path("M860,550 H1160 M860,576 H1100 M860,602 H1140", "none", 10, GREY)
    s += windows(730, 670, 460, 190, 8, 3, "#EAF6FB", SUN, 9)
    s += rect(900, 880, 120, 120, 14, ORANGE, SW) + line(960, 884, 960, 1000, 5)
    # street
    s += rect(0, 990, 1920, 90, 0, GREY_D, 0) + rect(0, 984, 1920, 14, 0, SILVER, 0) + line(0, 984, 1920, 984, 6)
    s += path("M60,1040 H200 M360,1040 H500 M660,1040 H800 M960,1040 H1100 M1260,1040 H1400 M1560,1040 H1700", "none", 10, PAPER)
    # trees
    for x in (640, 1265):
        s += rect(x - 8, 930, 16, 60, 6, BROWN, 5) + circle(x, 910, 44, LEAF, SW)
    return svg(1920, 1080, s, defs)

def bg_results(lost=False):
    # A lost round reads at a glance: the same burst in cool evening blues instead of sun and orange.
    stops = ("#DCEEF4", "#8ECAE6", "#3D5A80") if lost else ("#FFE08A", "#FFB703", "#FB8500")
    defs = ('<radialGradient id="burst" cx="50%%" cy="45%%" r="60%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="55%%" stop-color="%s"/><stop offset="100%%" stop-color="%s"/></radialGradient>' % stops +
            '<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#FFFFFF" stop-opacity="0.55"/>'
            '<stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    s = rect(0, 0, 1920, 1080, 0, "url(#burst)", 0)
    s += rays(960, 486, 24, 1500, WHITE, ' fill-opacity="0.13"')
    s += ellipse(960, 486, 700, 520, "url(#glow)", 0)
    rnd = random.Random(4)
    for i in range(26):
        x, y = rnd.uniform(40, 1880), rnd.uniform(40, 1040)
        if abs(x - 960) < 600 and abs(y - 500) < 420: continue
        s += poly(star_pts(x, y, rnd.uniform(10, 20), 5, 4), WHITE, 0, extra=' fill-opacity="0.6"')
    return svg(1920, 1080, s, defs)

def bg_shredder():
    defs = ('<linearGradient id="wood" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#E6B47A"/>'
            '<stop offset="100%" stop-color="#C98D52"/></linearGradient>')
    s = rect(0, 0, 1920, 1080, 0, "#DCEEF4", 0)
    s += path("M0,0 H1920 V60 H0 Z", "#CFE5EE", 0)
    for x in range(120, 1920, 240):
        s += rect(x, 0, 110, 720, 0, "#D3E8F0", 0)
    s += rect(0, 560, 1920, 160, 0, "#C4DDE8", 0) + line(0, 560, 1920, 560, 6)
    # window
    s += rect(150, 110, 620, 400, 22, WHITE, SW)
    s += rect(178, 138, 564, 344, 10, SKY, 4) + cloud(230, 280, 0.7) + cloud(520, 230, 0.5)
    s += poly([(178, 482), (178, 400), (260, 400), (260, 360), (330, 360), (330, 420), (420, 420), (420, 330), (500, 330),
               (500, 390), (600, 390), (600, 350), (680, 350), (680, 410), (742, 410), (742, 482)], "#6FB7D6", 0)
    s += line(460, 138, 460, 482, 10) + line(178, 310, 742, 310, 10)
    s += rect(130, 500, 660, 30, 10, PAPER, SW)
    # shelf with binders, a plant and a clock-like badge
    s += rect(1180, 340, 600, 26, 8, BROWN, SW) + poly([(1240, 366), (1260, 366), (1250, 400)], BROWN_D, 5) + poly([(1700, 366), (1720, 366), (1710, 400)], BROWN_D, 5)
    x = 1210
    for c, w, h in ((TEAL, 54, 170), (WRONG, 48, 150), (SUN, 58, 180), (NAVY, 46, 140), (RIGHT, 56, 165)):
        s += rect(x, 340 - h, w, h, 8, c, SW) + rect(x + 12, 340 - h + 24, w - 24, 30, 4, PAPER, 0)
        s += circle(x + w / 2, 340 - 30, 7, PAPER, 4); x += w + 8
    s += path("M1560,340 L1550,270 L1650,270 L1640,340 Z", ORANGE, SW)
    for d in ("M1600,270 C1570,220 1560,200 1530,190 C1580,190 1600,220 1600,270",
              "M1600,270 C1600,210 1610,180 1640,160 C1640,200 1620,230 1600,270",
              "M1600,270 C1630,230 1660,220 1690,224 C1670,250 1640,262 1600,270"):
        s += path(d + "Z", LEAF, 5)
    s += rect(1680, 230, 70, 110, 10, PAPER, SW) + rect(1692, 244, 46, 30, 4, SKY, 0)
    # a pin board with notes
    s += rect(880, 130, 300, 210, 16, TAN, SW)
    for x, y, c, r in ((910, 160, SUN, -6), (1010, 150, PAPER, 4), (1090, 180, PINK, -3), (950, 250, SKY, 5), (1060, 250, PAPER, -5)):
        s += '<g transform="rotate(%d %d %d)">' % (r, x + 35, y + 35) + rect(x, y, 70, 62, 4, c, 4) + "</g>\n" + circle(x + 35, y + 6, 7, WRONG, 3)
    # the desk top (lower third)
    s += rect(0, 720, 1920, 360, 0, "url(#wood)", 0) + line(0, 720, 1920, 720, 8)
    s += rect(0, 722, 1920, 18, 0, "#F0C891", 0)
    g = "M0,820 C400,800 800,840 1200,816 C1500,800 1700,826 1920,812 M0,930 C300,950 700,910 1100,936 C1400,954 1700,920 1920,940 M200,1010 C600,990 1000,1030 1500,1004 M1300,870 C1450,860 1600,880 1760,866"
    s += stroke_path(g, 5, BROWN_D, ' stroke-opacity="0.35"')
    s += ellipse(300, 880, 60, 14, BROWN_D, 0, extra=' opacity="0.25"') + ellipse(1650, 990, 50, 12, BROWN_D, 0, extra=' opacity="0.2"')
    return svg(1920, 1080, s, defs)

def bg_dont_share():
    defs = ('<radialGradient id="lamp" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#FFE7A3" stop-opacity="0.8"/>'
            '<stop offset="100%" stop-color="#FFE7A3" stop-opacity="0"/></radialGradient>')
    s = rect(0, 0, 1920, 1080, 0, "#F5E6EC", 0)
    d = "".join("M%d,0h60v840h-60z" % x for x in range(40, 1920, 160))
    s += path(d, "#F0DCE4", 0)
    s += rect(0, 840, 1920, 240, 0, "#D9B99B", 0) + line(0, 840, 1920, 840, 6) + rect(0, 820, 1920, 20, 0, WHITE, 0) + line(0, 820, 1920, 820, 5)
    # window with curtains, left
    s += rect(110, 120, 360, 440, 20, WHITE, SW) + rect(134, 144, 312, 392, 10, "#BFE3F2", 4) + cloud(170, 300, 0.5) + circle(380, 220, 34, SUN, 5)
    s += line(290, 144, 290, 536, 8) + line(134, 340, 446, 340, 8)
    s += path("M80,100 C120,260 60,460 110,600 L160,600 C140,460 180,260 160,100 Z", TEAL, SW)
    s += path("M500,100 C460,260 520,460 470,600 L420,600 C440,460 400,260 420,100 Z", TEAL, SW)
    s += rect(60, 88, 460, 22, 11, BROWN, SW)
    # floor lamp, left
    s += ellipse(250, 640, 210, 150, "url(#lamp)", 0)
    s += line(250, 620, 250, 850, 10) + ellipse(250, 860, 70, 16, DARK, SW)
    s += path("M180,620 L320,620 L290,520 L210,520 Z", SUN, SW) + path("M180,620 L320,620 L290,520 L210,520 Z", "url(#shR)", 0)
    # frames and a plant, right
    s += rect(1520, 160, 250, 190, 14, ORANGE, SW) + rect(1542, 182, 206, 146, 6, "#BFE3F2", 4)
    s += poly([(1542, 328), (1610, 240), (1660, 300), (1700, 260), (1748, 328)], RIGHT, 4) + circle(1700, 214, 16, SUN, 4)
    s += rect(1560, 400, 150, 130, 12, TEAL, SW) + circle(1635, 465, 36, PINK, 5)
    s += rect(1740, 410, 110, 90, 12, PURPLE, SW) + circle(1795, 455, 22, SUN, 5)
    s += path("M1640,840 L1620,720 L1760,720 L1740,840 Z", ORANGE, SW)
    for d in ("M1690,720 C1640,640 1610,600 1570,590 C1640,600 1680,650 1690,720",
              "M1690,720 C1690,630 1710,580 1750,550 C1752,620 1720,670 1690,720",
              "M1690,720 C1730,660 1790,640 1830,650 C1800,690 1750,710 1690,720"):
        s += path(d + "Z", LEAF, 5)
    # sofa back along the bottom
    s += rect(-20, 900, 1960, 220, 60, "#8FB9C9", SW) + rect(-20, 900, 1960, 220, 60, "url(#shD)", 0)
    for x, c in ((120, SUN), (1640, WRONG), (1780, TEAL)):
        s += rect(x, 860, 150, 130, 36, c, SW) + rect(x, 860, 150, 130, 36, "url(#shR)", 0)
    s += path("M600,990 H1320", "none", 5, INK, ' stroke-opacity="0.25"')
    return svg(1920, 1080, s, defs)

# ---- shredder mini-game -------------------------------------------------------------------------
NEWS_YEAR = (292, 22, 110, 54)

def newspaper(old=False):
    paper = OLDPAPER if old else "#FDFBF3"
    ln = "#B89F6A" if old else GREY
    body = ("M18,8 H402 Q412,8 412,18 V282 Q412,292 402,292 H18 Q8,292 8,282 V18 Q8,8 18,8 Z" if not old else
            "M18,8 H402 Q412,8 412,18 V232 L396,244 L402,256 L384,262 L380,280 L362,278 L356,292 H18 Q8,292 8,282 V18 Q8,8 18,8 Z")
    s = ""
    s += path(body, paper, 0)
    s += '<rect x="210" y="11" width="198" height="278" rx="8" fill="url(#fold)"/>\n' if not old else '<rect x="210" y="11" width="198" height="220" fill="url(#fold)"/>\n'
    s += path(body, "none", SW)
    s += stroke_path("M210,14 L210,%d" % (286 if not old else 286), 3, INK, ' stroke-opacity="0.25"')
    s += rect(24, 22, 256, 54, 8, "#E0D6B8" if old else "#E3E8EF", 0)          # masthead bar, blank
    s += rect(NEWS_YEAR[0], NEWS_YEAR[1], NEWS_YEAR[2], NEWS_YEAR[3], 6, "#FBF4DC" if old else WHITE, 4)
    s += stroke_path("M24,88 H396 M24,96 H396", 3)
    s += rect(24, 108, 372, 16, 5, ln, 0) + rect(24, 132, 260, 12, 5, ln, 0)
    s += rect(24, 156, 112, 78, 6, "#CFC09A" if old else SKY, 3)
    s += poly([(28, 230), (62, 190), (86, 214), (104, 196), (132, 230)], "#A89B72" if old else RIGHT, 0)
    s += circle(112, 176, 10, "#E8C670" if old else SUN, 0)
    col = "M24,248 H136 M24,262 H120 M24,276 H132 M150,160 H264 M150,174 H250 M150,188 H264 M150,202 H240 M150,216 H264 M150,230 H256 M150,244 H228 M150,258 H264 M150,272 H240 M278,160 H396 M278,174 H380 M278,188 H396 M278,202 H372 M278,216 H396 M278,230 H388 M278,244 H396 M278,258 H360"
    if old:
        col = col.replace(" M278,258 H360", "")
    s += stroke_path(col, 5, ln)
    if old:
        s += circle(312, 112, 46, "none", 12, BROWN, ' stroke-opacity="0.35"') + circle(312, 112, 40, "#A0673C", 0, extra=' fill-opacity="0.12"')
        s += circle(360, 150, 8, BROWN, 0, extra=' fill-opacity="0.3"') + circle(374, 140, 5, BROWN, 0, extra=' fill-opacity="0.3"')
        s += ellipse(60, 60, 30, 14, BROWN, 0, extra=' fill-opacity="0.08"')
    defs = ('<linearGradient id="fold" x1="0%" y1="0%" x2="100%" y2="30%"><stop offset="0%" stop-color="#2B2D42" stop-opacity="0.12"/>'
            '<stop offset="40%" stop-color="#2B2D42" stop-opacity="0"/></linearGradient>')
    return svg(420, 300, s, defs)

SHREDDER_SLOT = (90, 52, 340, 16)
LAMPS = {"red": (372, 140), "green": (444, 140)}

def shredder():
    s = rect(70, 330, 50, 24, 8, INK, 0) + rect(400, 330, 50, 24, 8, INK, 0)
    s += rect(40, 96, 440, 244, 30, GREY, 0) + rect(40, 96, 440, 244, 30, "url(#shR)", 0) + rect(40, 96, 440, 244, 30, "none", SW)
    s += rect(20, 30, 480, 80, 24, DARK, SW) + rect(20, 30, 480, 80, 24, "url(#shD)", 0)
    s += rect(*SHREDDER_SLOT, 8, INK, 0) + stroke_path("M100,74 H420", 3, WHITE, ' stroke-opacity="0.25"')
    s += rect(70, 180, 380, 136, 20, "#BFD8E4", 5)
    d = ""
    for i, x in enumerate(range(92, 430, 22)):
        h = 40 + (i * 37) % 50
        d += "M%d,310 L%d,%d " % (x, x + (6 if i % 2 else -6), 310 - h)
    s += stroke_path(d, 8, PAPER) + rect(70, 180, 380, 136, 20, WHITE, 0, extra=' fill-opacity="0.25"')
    s += stroke_path("M96,200 L150,200", 6, WHITE, ' stroke-opacity="0.7"') + rect(70, 180, 380, 136, 20, "none", 5)
    for name, (x, y) in LAMPS.items():
        s += circle(x, y, 28, INK, 0)
    s += rect(64, 124, 92, 34, 17, SILVER, 5) + circle(88, 141, 11, RIGHT, 4)
    s += stroke_path("M180,132 H320 M180,148 H300", 5, GREY_D)
    return svg(520, 360, s)

def lamp(color, on):
    bright = {"red": WRONG, "green": RIGHT}[color]
    dull = {"red": "#7E3A45", "green": "#2E5E5A"}[color]
    s = ""
    if on:
        s += circle(32, 32, 30, bright, 0, extra=' fill-opacity="0.22"') + circle(32, 32, 25, "none", 6, bright, ' stroke-opacity="0.6"')
    s += circle(32, 32, 18, bright if on else dull, 0) + circle(32, 32, 18, "url(#shR)", 0) + circle(32, 32, 18, "none", 5)
    s += circle(26, 26, 5, WHITE, 0, extra=' fill-opacity="%s"' % ("0.9" if on else "0.35"))
    return svg(64, 64, s)

CAL_DATE = (50, 120, 200, 128)

def calendar():
    s = path("M40,262 L260,262 L284,292 L16,292 Z", DARK, SW)
    s += rect(42, 52, 228, 220, 18, "#E3E8EF", SW)
    s += rect(30, 40, 240, 226, 18, WHITE, SW)
    s += path("M30,100 V58 Q30,40 48,40 H252 Q270,40 270,58 V100 Z", WRONG_UI, 0) + path("M30,100 V58 Q30,40 48,40 H252 Q270,40 270,58 V100 Z", "url(#shD)", 0)
    s += rect(30, 40, 240, 226, 18, "none", SW) + line(30, 100, 270, 100, SW)
    for x in (90, 150, 210):
        s += rect(x - 8, 22, 16, 40, 8, SILVER, 5) + circle(x, 70, 6, INK, 0)
    return svg(300, 300, s)

def shred_strip():
    s = rect(2.5, 2.5, 11, 55, 3, PAPER, 3) + stroke_path("M8,12 V20 M8,28 V40 M8,46 V50", 2.5, GREY)
    return svg(16, 60, s)

def archive_bin():
    s = ""
    for x, y, r in ((70, 26, -8), (150, 18, 4), (220, 30, -3)):
        s += '<g transform="rotate(%d %d %d)">' % (r, x + 60, y + 50) + rect(x, y, 120, 100, 6, "#FDFBF3", 5)
        s += stroke_path("M%d,%d H%d M%d,%d H%d M%d,%d H%d" % (x + 14, y + 20, x + 106, x + 14, y + 36, x + 90, x + 14, y + 52, x + 100), 5, GREY) + "</g>\n"
    s += poly([(26, 82), (334, 82), (326, 100), (34, 100)], BROWN, SW)
    box = "M20,92 H340 L328,202 Q326,214 314,214 H46 Q34,214 32,202 Z"
    s += path(box, TAN, 0) + path(box, "url(#shR)", 0) + path(box, "none", SW)
    s += rect(60, 116, 100, 26, 13, BROWN_D, 5)
    s += circle(262, 152, 36, RIGHT, SW) + stroke_path("M244,153 L256,166 L280,138", 17) + stroke_path("M244,153 L256,166 L280,138", 8, WHITE)
    return svg(360, 220, s)

# ---- don't share mini-game ----------------------------------------------------------------------
POST_HEADLINE = (40, 146, 820, 110)
POST_SHARE_SLOT = (566, 570, 300, 120)
POST_PICTURE = (40, 266, 820, 280)

def chicken_picture():
    x0, y0, w, h = POST_PICTURE
    s = rect(x0, y0, w, h, 22, "#CDEBF7", 0)
    burst = clip(star_pts(450, 400, 190, 120, 12), [(x0 + 3, y0 + 3), (x0 + w - 3, y0 + 3), (x0 + w - 3, y0 + h - 3), (x0 + 3, y0 + h - 3)])
    s += poly(burst, SUN, 0, extra=' fill-opacity="0.75"')
    # tiny city, tops only, inside the picture
    for bx, bh, c in ((60, 70, TEAL), (110, 110, NAVY), (170, 60, GREY), (640, 90, GREY), (700, 130, TEAL), (770, 80, NAVY)):
        s += rect(bx, y0 + h - bh, 56, bh - 4, 8, c, 5) + path("M%d,%dh12v12h-12z M%d,%dh12v12h-12z" % (bx + 12, y0 + h - bh + 16, bx + 32, y0 + h - bh + 16), SUN, 0)
    # the giant chicken
    legs = "M424,480 L414,530 M476,480 L488,530 M398,532 L428,532 M472,532 L504,532"
    s += stroke_path(legs, 18) + stroke_path(legs, 8, SUN)
    s += path("M540,410 C566,360 596,372 584,404 C612,392 618,430 590,438 C610,452 594,480 566,466 Z", WHITE, 5)
    s += ellipse(450, 424, 118, 80, WHITE, SW)
    s += path("M404,414 C420,464 480,474 510,436 C480,446 440,440 404,414 Z", "#E3E8EF", 5)
    s += circle(400, 350, 54, WHITE, SW)
    s += path("M370,306 C372,284 392,286 394,302 C398,280 418,282 418,304 C428,292 444,300 436,318 Z", WRONG, 5)
    s += path("M346,356 L312,370 L348,382 Z", SUN, 5) + path("M354,390 C352,410 366,414 372,396 Z", WRONG, 4)
    s += circle(386, 346, 13, WHITE, 4) + circle(383, 347, 7, INK, 0) + stroke_path("M372,326 L398,334", 5)
    # alarmed motion marks
    s += stroke_path("M250,330 L280,344 M248,372 L282,372 M252,414 L280,400 M600,320 L630,300 M612,360 L646,356", 7, WRONG)
    s += rect(x0, y0, w, h, 22, "none", 5)
    return s

def post_card():
    """The post's card with its avatar, name bars and menu dots; shared by the post sprites."""
    s = rect(4, 4, 892, 692, 36, WHITE, 0) + rect(4, 4, 892, 692, 36, "url(#shD)", 0, extra=' opacity="0.35"') + rect(4, 4, 892, 692, 36, "none", SW)
    av = ellipse_pts(84, 80, 46, 46, 64)
    s += poly(av, SKY, 0)
    s += poly(clip(ellipse_pts(84, 126, 32, 26, 48), av), TEAL, 0) + circle(84, 70, 17, TEAL, 0)
    s += poly(av, "none", 5)
    s += rect(148, 56, 220, 22, 11, "#D5DBE4", 0) + rect(148, 90, 140, 16, 8, "#E3E8EF", 0)
    for x in (804, 826, 848):
        s += circle(x, 72, 6, GREY, 0)
    return s

def post():
    s = post_card()
    s += chicken_picture()
    s += line(30, 560, 870, 560, 3, "#D5DBE4")
    heart = "M110,662 C84,644 72,630 72,614 C72,602 82,594 92,594 C100,594 106,598 110,606 C114,598 120,594 128,594 C138,594 148,602 148,614 C148,630 136,644 110,662 Z"
    s += path(heart, WHITE, 6, GREY)
    s += path("M196,600 H262 Q276,600 276,614 V636 Q276,650 262,650 H222 L204,666 L206,650 H196 Q182,650 182,636 V614 Q182,600 196,600 Z", WHITE, 6, GREY)
    s += rect(*POST_SHARE_SLOT, 56, "#F1F3F6", 0)
    return svg(900, 700, s)

PHONE_SCREEN = (40, 84, 920, 892)
PHONE_POST_AT = (50, 180)

def phone():
    s = rect(992, 220, 8, 90, 3, DARK, 0) + rect(992, 340, 8, 60, 3, DARK, 0)
    s += rect(6, 6, 986, 1028, 90, DARK, 0) + rect(6, 6, 986, 1028, 90, "url(#shR)", 0) + rect(6, 6, 986, 1028, 90, "none", SW)
    s += rect(*PHONE_SCREEN, 44, "#EAF3F8", 4)
    s += rect(430, 36, 140, 16, 8, INK, 0) + circle(606, 44, 9, INK, 0) + circle(603, 41, 3, GREY, 0)
    s += rect(80, 112, 80, 18, 9, "#C8D3DC", 0)                       # status bar: time chip
    s += rect(840, 110, 50, 24, 6, "none", 4, GREY_D) + rect(846, 116, 30, 12, 3, RIGHT, 0) + rect(892, 116, 5, 12, 2, GREY_D, 0)
    for i, h in enumerate((8, 14, 20)):
        s += rect(780 + i * 14, 132 - h, 9, h, 2, GREY_D, 0)
    s += path("M86,973 V918 Q86,898 106,898 H894 Q914,898 914,918 V973 Z", WHITE, 0)
    s += circle(130, 940, 26, "#E3E8EF", 0) + rect(176, 924, 200, 16, 8, "#E3E8EF", 0)
    s += rect(420, 996, 160, 14, 7, GREY, 0)
    return svg(1000, 1040, s)

SHARE_LABEL = (110, 20, 170, 80)

def share_button():
    s = rect(3, 3, 294, 114, 57, ORANGE_UI, 0) + rect(3, 3, 294, 114, 57, "url(#shD)", 0) + rect(3, 3, 294, 114, 57, "none", SW)
    arrow = "M30,84 C32,58 50,46 64,46 L64,30 L92,56 L64,82 L64,66 C52,66 40,72 30,84 Z"
    s += path(arrow, WHITE, 5)
    return svg(300, 120, s)

# ---- results -------------------------------------------------------------------------------------
RESULTS_HEADER = (60, 24, 980, 120)

def results_panel(lost=False):
    s = rect(3, 3, 1094, 794, 48, PAPER, 0) + rect(3, 3, 1094, 794, 48, "url(#shD)", 0, extra=' opacity="0.5"')
    top = "M3,168 V51 Q3,3 51,3 H1049 Q1097,3 1097,51 V168 Z"
    s += path(top, NAVY if lost else TEAL_UI, 0) + path(top, "url(#shD)", 0) + rect(3, 168, 1094, 12, 0, WRONG if lost else SUN, 0)
    s += line(3, 168, 1097, 168, 4) + line(3, 180, 1097, 180, 4)
    s += rect(3, 3, 1094, 794, 48, "none", SW)
    return svg(1100, 800, s)

def lesson_bulb():
    """A light bulb: the lesson of the round."""
    s = circle(48, 40, 28, SUN, SW) + circle(48, 40, 28, "url(#shR)", 0)
    s += rect(34, 64, 28, 12, 4, GREY, 5) + rect(37, 76, 22, 10, 4, GREY_D, 5)
    s += path("M40,44 L48,32 L56,44", "none", 5)
    for (x1, y1, x2, y2) in ((12, 18, 4, 12), (84, 18, 92, 12), (8, 44, 0, 44), (88, 44, 96, 44)):
        s += line(x1, y1, x2, y2, 5)
    return svg(96, 96, s)

def confetti():
    d = "M10,40 C18,26 26,42 34,28 C42,14 50,30 56,20 L58,30 C50,42 42,26 34,40 C26,54 18,38 12,50 Z"
    return svg(64, 64, path(d, SUN, 0) + path(d, "url(#shR)", 0) + path(d, "none", 4))

def coin_stack(x, ybot, count, rx=34, ry=12, h=12):
    s = ""
    for i in range(count):
        y = ybot - i * h
        s += path("M%s,%s V%s A%s,%s 0 0 0 %s,%s V%s Z" % (n(x - rx), n(y - h), n(y), rx, ry, n(x + rx), n(y), n(y - h)), ORANGE, 5)
    yt = ybot - count * h
    s += ellipse(x, yt, rx, ry, SUN, 5) + poly(star_pts(x, yt, 10, 4.5), ORANGE, 0, extra=' transform="translate(0,0)"')
    return s

def coin_pile():
    s = coin_stack(52, 124, 4) + coin_stack(146, 124, 3) + coin_stack(100, 130, 6)
    s += '<g transform="rotate(-20 168 110)">' + ellipse(168, 110, 22, 22, SUN, 5) + poly(star_pts(168, 110, 10, 4.5), ORANGE, 0) + "</g>\n"
    s += poly(star_pts(34, 30, 12, 4, 4), WHITE, 3) + poly(star_pts(170, 48, 9, 3, 4), WHITE, 3)
    return svg(200, 140, s)

def generate():
    out = {
        "bg/menu.svg": bg_menu(), "bg/results.svg": bg_results(), "bg/results_lost.svg": bg_results(True), "bg/shredder.svg": bg_shredder(), "bg/dont_share.svg": bg_dont_share(),
        "shredder/newspaper.svg": newspaper(), "shredder/newspaper_old.svg": newspaper(True), "shredder/shredder.svg": shredder(),
        "shredder/calendar.svg": calendar(), "shredder/shred_strip.svg": shred_strip(), "shredder/bin.svg": archive_bin(),
        "dont_share/post.svg": post(), "dont_share/phone.svg": phone(), "dont_share/share_button.svg": share_button(),
        "results/panel.svg": results_panel(), "results/panel_lost.svg": results_panel(True),
        "results/lesson.svg": lesson_bulb(), "results/confetti.svg": confetti(), "results/coin_pile.svg": coin_pile(),
    }
    for c in ("red", "green"):
        for on in (False, True):
            out["shredder/lamp_%s_%s.svg" % (c, "on" if on else "off")] = lamp(c, on)
    return [write(k, v) for k, v in out.items()]

if __name__ == "__main__":
    for f_ in generate(): print(f_)
