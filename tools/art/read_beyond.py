"""Sprites of the Read beyond the headline scene: the kitchen table, the newspaper's cover and pages,
the torn edge and scraps of a ripped page, and the gesture tutorial's hand and icons.

Every page is 900x1240 with the same blank rectangles for the words the game prints over it (SVG has
no text): the section band, the headline and the story. Only the picture differs, so a page is told
apart by reading it.

Run from the repository root: python3 tools/art/read_beyond.py
"""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

PAGE_W, PAGE_H = 900, 1240
# Text rectangles (x, y, w, h) in page pixels; the scene lays its labels over them.
SECTION = (40, 40, 808, 110)
HEADLINE = (40, 186, 808, 340)
PICTURE = (40, 540, 808, 340)
STORY = (40, 904, 808, 296)
PAPER_WHITE = "#FDFBF3"

def g(dx, dy, body, extra=""):
    return '<g transform="translate(%s,%s)%s">\n%s</g>\n' % (n(dx), n(dy), extra, body)

def page(accent, picture, picture_bg=SKY):
    """A page: paper with a soft shadow, a coloured section band, rules, and its picture."""
    s = rect(20, 22, 872, 1210, 18, INK, 0, extra=' opacity="0.16"')
    s += rect(8, 8, 872, 1212, 18, PAPER_WHITE, SW)
    x, y, w, h = SECTION
    s += rect(x, y, w, h, 12, accent, 5) + rect(x, y, w, h, 12, "url(#shD)", 0, extra=' opacity="0.6"')
    s += line(40, 166, 848, 166, 4) + line(40, 175, 848, 175, 2)
    x, y, w, h = PICTURE
    s += rect(x, y, w, h, 14, picture_bg, 0)
    s += g(x, y, picture)
    s += rect(x, y, w, h, 14, "none", 5)
    s += line(40, 894, 848, 894, 3, GREY)
    return svg(PAGE_W, PAGE_H, s)

# ---- pictures, drawn in the 808x340 frame ------------------------------------------------------

def hills(color=LEAF, y=270):
    return path("M0,%d C150,%d 260,%d 420,%d C560,%d 680,%d 808,%d V340 H0 Z" % (y, y - 40, y - 10, y - 30, y - 50, y - 20, y - 40), color, 0)

def sun(cx, cy, r=38):
    s = ""
    for i in range(10):
        a = 2 * math.pi * i / 10
        s += line(cx + (r + 10) * math.cos(a), cy + (r + 10) * math.sin(a), cx + (r + 26) * math.cos(a), cy + (r + 26) * math.sin(a), 6, ORANGE)
    return s + circle(cx, cy, r, SUN, 5)

def small_cloud(x, y, s=1.0):
    return path("M%s,%s a%s,%s 0 0 1 %s,-%s a%s,%s 0 0 1 %s,0 a%s,%s 0 0 1 %s,%s Z" % (
        n(x), n(y), n(24 * s), n(24 * s), n(40 * s), n(20 * s), n(30 * s), n(30 * s), n(56 * s),
        n(22 * s), n(22 * s), n(30 * s), n(20 * s)), WHITE, 5)

def pic_bridge():
    s = rect(0, 200, 808, 140, 0, TEAL, 0)
    s += stroke_path("M40,270 q30,-12 60,0 q30,12 60,0 M480,300 q30,-12 60,0 q30,12 60,0 M250,318 q30,-12 60,0", 5, WHITE, ' stroke-opacity="0.7"')
    s += path("M0,200 L110,200 L150,160 L0,160 Z", LEAF, 5) + path("M808,200 L690,200 L650,160 L808,160 Z", LEAF, 5)
    s += path("M110,170 Q404,-10 698,170", "none", 16) + path("M110,170 Q404,-10 698,170", "none", 8, ORANGE)
    s += rect(90, 160, 628, 26, 6, GREY_D, 5)
    for x in range(170, 660, 70):
        y = 170 - 180 * (1 - ((x - 404) / 294) ** 2) * 0.5
        s += line(x, y + 6, x, 160, 5)
    s += rect(140, 186, 40, 100, 4, GREY, 5) + rect(628, 186, 40, 100, 4, GREY, 5)
    s += sun(700, 70, 30) + small_cloud(120, 80, 1.1)
    return s

def pic_library():
    s = rect(0, 290, 808, 50, 0, "#C4DDE8", 0) + line(0, 290, 808, 290, 5)
    s += poly([(200, 110), (404, 30), (608, 110)], PAPER, 5) + rect(220, 110, 368, 24, 4, PAPER, 5)
    for x in range(240, 590, 70):
        s += rect(x, 134, 34, 140, 4, WHITE, 5)
    s += rect(200, 274, 408, 20, 4, PAPER, 5) + rect(372, 200, 64, 74, 30, BROWN, 5)
    for i, (c, h) in enumerate(((WRONG, 120), (SUN, 100), (TEAL, 130), (RIGHT, 110), (NAVY, 96))):
        s += rect(40 + i * 26, 290 - h, 24, h, 4, c, 4)
    for i, (c, h) in enumerate(((ORANGE, 110), (PURPLE, 130), (TEAL, 96), (SUN, 120))):
        s += rect(660 + i * 28, 290 - h, 26, h, 4, c, 4)
    s += small_cloud(110, 80, 0.9) + small_cloud(640, 70, 1.0)
    return s

def sapling(x, y, s=1.0):
    out = line(x, y, x, y - 70 * s, 7, BROWN_D)
    out += circle(x, y - 90 * s, 34 * s, LEAF, 5) + circle(x - 22 * s, y - 70 * s, 22 * s, LEAF, 5) + circle(x + 22 * s, y - 72 * s, 22 * s, LEAF, 5)
    return out

def pic_trees():
    s = hills(LEAF, 250) + rect(0, 290, 808, 50, 0, "#6FBF73", 0)
    for i, x in enumerate(range(90, 760, 110)):
        s += ellipse(x, 300, 40, 10, BROWN, 0) + sapling(x, 296, 0.8 + 0.15 * (i % 3))
    s += path("M690,170 L720,300", "none", 8, BROWN_D) + path("M700,300 L740,300 L748,330 L712,336 Z", SILVER, 5)
    s += sun(100, 70, 28)
    return s

def pic_bus():
    s = rect(0, 280, 808, 60, 0, GREY_D, 0) + stroke_path("M40,312 H120 M220,312 H300 M400,312 H480 M580,312 H660", 8, PAPER)
    s += rect(130, 110, 540, 160, 30, SUN, SW) + rect(130, 110, 540, 160, 30, "url(#shD)", 0)
    for x in range(160, 560, 90):
        s += rect(x, 130, 70, 60, 8, SKY, 5)
    s += rect(580, 130, 70, 110, 8, SKY, 5) + rect(140, 210, 520, 12, 4, ORANGE, 0)
    s += circle(250, 270, 34, INK, 0) + circle(250, 270, 14, SILVER, 0) + circle(560, 270, 34, INK, 0) + circle(560, 270, 14, SILVER, 0)
    s += rect(664, 220, 18, 24, 4, WHITE, 4)
    s += line(740, 280, 740, 120, 6) + rect(712, 90, 56, 56, 28, RIGHT, 5)
    return s

def pic_moon():
    s = rect(0, 0, 808, 340, 14, NAVY, 0)
    for x, y, r in ((60, 60, 10), (180, 250, 7), (300, 50, 8), (560, 40, 9), (700, 120, 11), (740, 280, 7), (120, 170, 6)):
        s += poly(star_pts(x, y, r * 1.6, r * 0.7), SUN, 0)
    s += circle(404, 140, 100, "#F3E7C9", SW) + circle(370, 110, 18, "#E2D3AE", 4) + circle(440, 170, 24, "#E2D3AE", 4) + circle(430, 95, 10, "#E2D3AE", 3)
    s += poly([(394, 238), (414, 238), (404, 252)], "#F3E7C9", 5)
    s += stroke_path("M404,252 C380,280 430,300 404,340", 5, WHITE)
    s += stroke_path("M300,60 Q320,40 346,44", 6, WHITE, ' stroke-opacity="0.6"')
    # question marks of the unsourced claim, drawn as shapes
    for cx, cy in ((190, 120), (620, 210)):
        s += stroke_path("M%d,%d q0,-24 22,-24 q22,0 22,22 q0,16 -22,24 v14" % (cx - 22, cy - 10), 10, WRONG) + circle(cx, cy + 44, 6, WRONG, 0)
    return s

def pic_chocolate():
    s = rect(0, 0, 808, 340, 14, "#FDE2E4", 0)
    s += '<g transform="rotate(-8 300 180)">' + rect(140, 90, 320, 170, 12, BROWN_D, SW)
    for i in range(4):
        for j in range(2):
            s += rect(156 + i * 76, 106 + j * 76, 64, 64, 8, BROWN, 4)
    s += path("M140,190 L460,190 L460,260 L140,260 Z", WRONG, SW) + rect(180, 206, 240, 36, 8, SUN, 0) + "</g>\n"
    # a tissue box and a thermometer: the cold it claims to cure
    s += rect(540, 170, 200, 120, 12, SKY, SW) + path("M600,170 C610,120 660,120 680,170", WHITE, 5)
    s += rect(640, 60, 26, 130, 13, WHITE, 5) + circle(653, 200, 22, WRONG, 5) + rect(647, 110, 12, 90, 6, WRONG, 0)
    for x, y in ((90, 60), (760, 80), (500, 300)):
        s += poly(star_pts(x, y, 20, 8), SUN, 4)
    return s

def pic_cats():
    s = rect(0, 240, 808, 100, 0, TAN, 0) + line(0, 240, 808, 240, 5)
    s += '<g transform="rotate(-6 420 250)">' + rect(270, 200, 300, 110, 8, PAPER, SW) + poly([(270, 200), (420, 262), (570, 200)], "none", 5) + "</g>\n"
    s += ellipse(420, 200, 110, 70, GREY, SW)
    s += circle(420, 110, 60, GREY, SW)
    s += poly([(372, 80), (380, 30), (410, 60)], GREY, 5) + poly([(468, 80), (460, 30), (430, 60)], GREY, 5)
    # reading glasses on the cat
    s += circle(398, 106, 20, "#DCEEF4", 5) + circle(444, 106, 20, "#DCEEF4", 5) + line(418, 104, 424, 104, 5)
    s += circle(398, 108, 6, INK, 0) + circle(444, 108, 6, INK, 0)
    s += poly([(414, 130), (426, 130), (420, 138)], PINK, 3) + stroke_path("M380,140 L340,134 M380,146 L340,150 M460,140 L500,134 M460,146 L500,150", 3)
    s += stroke_path("M530,210 C600,200 620,150 590,120", 14, INK) + stroke_path("M530,210 C600,200 620,150 590,120", 6, GREY)
    return s

def pic_squid():
    s = rect(0, 0, 808, 340, 14, "#BFE3F2", 0) + ellipse(404, 250, 380, 90, TEAL, SW)
    s += stroke_path("M120,240 q40,-14 80,0 M560,280 q40,-14 80,0 M300,300 q40,-14 80,0", 5, WHITE, ' stroke-opacity="0.7"')
    # the "giant squid": a black bin bag with its knot and ties
    s += path("M310,250 C290,170 340,110 404,110 C470,110 520,170 500,250 Z", DARK, SW)
    s += path("M380,112 L404,80 L428,112 Z", DARK, 5) + stroke_path("M404,80 C390,60 370,70 372,56 M404,80 C420,60 440,70 436,56", 6)
    s += stroke_path("M340,180 C360,160 380,170 390,150", 5, WHITE, ' stroke-opacity="0.35"')
    for x in (330, 380, 430, 480):
        s += stroke_path("M%d,250 q-10,30 6,44" % x, 10, DARK)
    s += path("M60,250 C60,200 80,170 90,150 C100,170 110,200 110,250 Z", LEAF, 5) + path("M700,240 C700,190 720,160 730,140 C740,160 750,190 750,240 Z", LEAF, 5)
    return s

def pic_freezer():
    s = rect(0, 0, 808, 340, 14, "#E3E8EF", 0)
    s += rect(220, 40, 360, 290, 20, WHITE, SW) + rect(244, 64, 312, 242, 10, "#DCEEF4", 5)
    s += path("M580,40 L720,80 L720,320 L580,330 Z", SILVER_L, SW) + rect(690, 170, 14, 70, 7, GREY, 4)
    s += rect(350, 120, 100, 170, 18, INK, 5) + rect(362, 136, 76, 130, 8, SKY, 0)
    # a battery that is not happy in the cold
    s += rect(374, 176, 52, 60, 6, WHITE, 4) + rect(392, 168, 16, 10, 3, WHITE, 3) + rect(380, 220, 40, 10, 2, WRONG, 0)
    for cx, cy, r in ((290, 110, 26), (510, 160, 22), (300, 260, 20), (500, 270, 24)):
        for a in range(3):
            t = math.pi * a / 3
            s += line(cx - r * math.cos(t), cy - r * math.sin(t), cx + r * math.cos(t), cy + r * math.sin(t), 5, TEAL)
    s += stroke_path("M100,100 q20,-30 40,0 q20,30 40,0", 6, GREY) + stroke_path("M100,200 q20,-30 40,0 q20,30 40,0", 6, GREY)
    return s

def pic_weather():
    s = rect(0, 0, 808, 340, 14, SKY, 0) + hills(LEAF, 300)
    s += sun(200, 140, 60) + path("M300,210 C290,160 350,140 380,170 C400,120 480,120 500,170 C560,160 590,220 540,240 H320 C290,240 290,220 300,210 Z", WHITE, SW)
    s += rect(640, 60, 40, 200, 20, WHITE, SW) + circle(660, 270, 34, WRONG, SW) + rect(652, 130, 16, 140, 8, WRONG, 0)
    for y in (90, 130, 170, 210):
        s += line(684, y, 704, y, 4)
    return s

def pic_puzzles():
    s = rect(0, 0, 808, 340, 14, PAPER, 0)
    cell = 44
    black = {(1, 1), (3, 0), (5, 2), (2, 3), (6, 1), (0, 4), (4, 4), (7, 3), (8, 0), (9, 2), (10, 4), (11, 1)}
    for i in range(12):
        for j in range(6):
            fill = INK if (i, j) in black else WHITE
            s += rect(40 + i * cell, 30 + j * cell, cell, cell, 0, fill, 3)
    for i, j in ((0, 0), (2, 0), (4, 1), (7, 0), (9, 3), (1, 5)):
        s += circle(40 + i * cell + 9, 30 + j * cell + 9, 4, INK, 0)
    s += '<g transform="rotate(-35 680 200)">' + rect(640, 80, 34, 220, 6, SUN, 5) + poly([(640, 300), (674, 300), (657, 336)], TAN, 5) + rect(640, 70, 34, 24, 4, PINK, 5) + "</g>\n"
    return s

def pic_tv():
    s = rect(0, 0, 808, 340, 14, "#F4A6C0", 0) + rect(0, 260, 808, 80, 0, BROWN, 0) + line(0, 260, 808, 260, 5)
    s += line(360, 70, 320, 20, 6) + line(440, 70, 480, 20, 6) + circle(320, 20, 8, WRONG, 4) + circle(480, 20, 8, WRONG, 4)
    s += rect(230, 70, 340, 210, 26, DARK, SW) + rect(254, 92, 260, 166, 14, SKY, 5)
    s += circle(330, 160, 26, SUN, 4) + path("M254,230 C300,190 360,210 400,190 C450,170 480,200 514,190 V258 H254 Z", LEAF, 0)
    s += circle(540, 130, 12, SUN, 4) + circle(540, 176, 12, RIGHT, 4) + rect(290, 280, 30, 20, 4, DARK, 4) + rect(480, 280, 30, 20, 4, DARK, 4)
    return s

def pic_ads():
    s = rect(0, 0, 808, 340, 14, "#E3E8EF", 0)
    boxes = ((30, 24, 240, 140, WHITE), (290, 24, 230, 140, "#FFF1C9"), (540, 24, 240, 140, WHITE),
             (30, 180, 360, 140, "#FFF1C9"), (410, 180, 370, 140, WHITE))
    for x, y, w, h, c in boxes:
        s += rect(x, y, w, h, 10, c, 5)
    # a bike, an umbrella, a lamp, a key, a cat face: small things for sale or lost
    s += circle(100, 120, 28, "none", 6) + circle(200, 120, 28, "none", 6) + stroke_path("M100,120 L140,70 L200,120 M140,70 L170,70 M130,90 L180,90", 6)
    s += path("M340,110 Q405,40 470,110 Z", TEAL, 5) + stroke_path("M405,110 V140 q0,14 -14,10", 6)
    s += stroke_path("M600,130 L640,60 L700,60 L720,130 Z", 5) + line(660, 130, 660, 150, 6) + rect(630, 148, 60, 10, 4, INK, 0)
    s += circle(90, 250, 26, SUN, 6) + stroke_path("M114,250 H200 M180,250 V270 M160,250 V266", 8, SUN) + stroke_path("M114,250 H200 M180,250 V270 M160,250 V266", 3)
    s += stroke_path("M250,230 H360 M250,260 H340 M250,290 H360", 8, GREY)
    s += circle(500, 250, 44, ORANGE, 5) + poly([(466, 222), (470, 190), (490, 212)], ORANGE, 4) + poly([(534, 222), (530, 190), (510, 212)], ORANGE, 4)
    s += circle(486, 246, 5, INK, 0) + circle(514, 246, 5, INK, 0)
    s += stroke_path("M580,230 H740 M580,260 H720 M580,290 H740", 8, GREY)
    return s

def pic_soup():
    s = rect(0, 0, 808, 340, 14, "#FFF1C9", 0) + rect(0, 300, 808, 40, 0, TAN, 0) + line(0, 300, 808, 300, 5)
    for d in ("M320,90 q-20,-30 0,-60", "M404,90 q-20,-30 0,-60", "M488,90 q-20,-30 0,-60"):
        s += stroke_path(d, 7, GREY, ' stroke-opacity="0.8"')
    s += rect(260, 120, 288, 170, 30, WRONG, SW) + rect(260, 120, 288, 170, 30, "url(#shR)", 0)
    s += ellipse(404, 120, 160, 26, WRONG_D, SW) + ellipse(404, 120, 134, 16, ORANGE, 0)
    s += rect(210, 150, 60, 20, 10, WRONG, 5) + rect(538, 150, 60, 20, 10, WRONG, 5)
    s += circle(660, 250, 46, WRONG, SW) + path("M640,208 L660,220 L680,206 L672,226 L650,226 Z", LEAF, 4)
    s += path("M110,290 L150,180 L170,186 L140,292 Z", "#F3E7C9", 5) + ellipse(100, 290, 50, 12, "#F3E7C9", 5)
    return s

def pic_fair():
    s = rect(0, 0, 808, 340, 14, SKY, 0) + rect(0, 280, 808, 60, 0, "#6FBF73", 0) + line(0, 280, 808, 280, 5)
    cx, cy, r = 600, 150, 110
    s += circle(cx, cy, r, "none", 8) + circle(cx, cy, r, "none", 4, WHITE)
    for i in range(8):
        a = 2 * math.pi * i / 8
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s += line(cx, cy, x, y, 4) + rect(x - 18, y - 6, 36, 30, 6, (SUN, WRONG, TEAL, ORANGE)[i % 4], 4)
    s += circle(cx, cy, 16, ORANGE, 5) + poly([(cx, cy), (cx - 60, 280), (cx + 60, 280)], "none", 6)
    for x0, c in ((60, WRONG), (250, TEAL)):
        s += poly([(x0, 280), (x0, 190), (x0 + 80, 130), (x0 + 160, 190), (x0 + 160, 280)], WHITE, SW)
        for k in range(4):
            s += poly([(x0 + 80, 130), (x0 + k * 40, 190), (x0 + k * 40 + 20, 190)], c, 0)
        s += poly([(x0, 190), (x0 + 80, 130), (x0 + 160, 190)], "none", 5) + rect(x0 + 56, 220, 48, 60, 8, c, 5)
    s += stroke_path("M0,40 Q200,110 404,40", 4) + stroke_path("M404,40 Q500,90 560,60", 4)
    for i in range(9):
        t = (i + 0.5) / 9
        x = 404 * t; y = 40 + 70 * 4 * t * (1 - t) * 0.5 * 2
        s += poly([(x - 12, y - 4), (x + 12, y - 4), (x, y + 20)], (SUN, WRONG, TEAL)[i % 3], 3)
    return s

def cover():
    s = rect(20, 22, 872, 1210, 18, INK, 0, extra=' opacity="0.16"')
    s += rect(8, 8, 872, 1212, 18, PAPER_WHITE, SW)
    x, y, w, h = SECTION
    s += rect(x, y, w, h, 12, INK, 5)
    # a muffin at each end of the masthead
    for mx in (92, 808):
        s += path("M%d,118 L%d,88 L%d,88 L%d,118 Z" % (mx - 26, mx - 32, mx + 32, mx + 26), SUN, 4)
        s += path("M%d,90 C%d,56 %d,56 %d,90 Z" % (mx - 36, mx - 30, mx + 30, mx + 36), BROWN, 4)
        s += circle(mx - 8, 74, 4, PAPER, 0) + circle(mx + 10, 80, 4, PAPER, 0)
    s += line(40, 166, 848, 166, 4) + line(40, 175, 848, 175, 2)
    x, y, w, h = PICTURE
    s += rect(x, y, w, h, 14, SKY, 0) + g(x, y, pic_fair()) + rect(x, y, w, h, 14, "none", 5)
    burst = star_pts(790, 560, 62, 44, 12)
    s += poly(burst, SUN, 0) + poly(burst, "url(#shR)", 0) + poly(burst, "none", 5) + circle(790, 560, 22, ORANGE, 4)
    s += line(40, 894, 848, 894, 3, GREY)
    return svg(PAGE_W, PAGE_H, s)

# Accent, picture, picture background (the frame's fill behind the drawing).
PAGES = {
    "page_bridge": (TEAL, pic_bridge, SKY), "page_library": (NAVY, pic_library, SKY),
    "page_trees": (RIGHT_D, pic_trees, SKY), "page_bus": (ORANGE_D, pic_bus, "#DCEEF4"),
    "page_moon": (TEAL_D, pic_moon, NAVY), "page_chocolate": (RIGHT_D, pic_chocolate, "#FDE2E4"),
    "page_cats": (PURPLE, pic_cats, "#FFF1C9"), "page_squid": (NAVY, pic_squid, "#BFE3F2"),
    "page_freezer": (GREY_D, pic_freezer, "#E3E8EF"), "page_weather": (TEAL, pic_weather, SKY),
    "page_puzzles": (PURPLE, pic_puzzles, PAPER), "page_tv": (WRONG_D, pic_tv, "#F4A6C0"),
    "page_ads": (BROWN, pic_ads, "#E3E8EF"), "page_soup": (ORANGE_D, pic_soup, "#FFF1C9"),
}

# ---- the ripped page, the tutorial ------------------------------------------------------------

def torn_edge():
    """The ragged left edge a page keeps when it is torn out of the fold (60x1240)."""
    pts = [(0, 8)]
    y, i = 8, 0
    while y < 1220:
        y = min(1220, y + 34)
        pts.append((26 if i % 2 == 0 else 8, y))
        i += 1
    pts += [(0, 1220)]
    body = poly(pts, PAPER_WHITE, 0) + stroke_path("M" + " L".join("%s,%s" % (n(a), n(b)) for a, b in pts[1:-1]), 4, GREY_D)
    return svg(60, PAGE_H, body)

def scrap():
    return svg(48, 48, poly([(8, 10), (40, 6), (34, 26), (42, 40), (12, 38)], PAPER_WHITE, 3) + line(14, 20, 32, 18, 3, GREY))

def tutorial_hand():
    """A pointing glove; the fingertip is at the top centre (80, 8) of the 160x200 sprite."""
    s = path("M66,90 V30 C66,12 94,12 94,30 V92 Z", WHITE, SW)
    s += path("M94,86 C94,70 122,70 122,86 V104 Z", WHITE, SW)
    s += path("M122,96 C122,82 146,82 146,98 V126 Z", WHITE, SW)
    s += path("M40,120 C28,104 34,88 50,94 L66,108 Z", WHITE, SW)
    s += path("M56,100 H146 V142 C146,172 126,186 100,186 C72,186 52,170 50,146 Z", WHITE, SW)
    s += stroke_path("M94,96 V112 M122,104 V118", 4, GREY)
    s += rect(62, 176, 78, 20, 8, TEAL, 5)
    return svg(160, 200, s)

def gesture(direction):
    s = circle(60, 60, 54, SUN, 0) + circle(60, 60, 54, "url(#shD)", 0) + circle(60, 60, 54, "none", SW)
    d = "M84,60 H36 M52,42 L34,60 L52,78" if direction == "left" else "M60,86 V36 M42,52 L60,34 L78,52"
    s += stroke_path(d, 18) + stroke_path(d, 8, WHITE)
    return svg(120, 120, s)

# ---- the table ---------------------------------------------------------------------------------

def bg_read_beyond():
    defs = ('<linearGradient id="oak" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0%" stop-color="#E8B97F"/>'
            '<stop offset="100%" stop-color="#C98D52"/></linearGradient>')
    s = rect(0, 0, 1920, 1080, 0, "url(#oak)", 0)
    for y in range(0, 1080, 180):
        s += line(0, y, 1920, y, 4, BROWN_D, ' stroke-opacity="0.45"')
    grain = ("M0,60 C300,40 700,80 1100,56 C1500,36 1700,70 1920,52 M0,250 C400,230 800,270 1300,240 C1600,226 1800,252 1920,240 "
             "M0,420 C350,440 900,400 1300,430 C1600,450 1800,420 1920,432 M0,610 C300,590 800,630 1200,600 C1500,586 1800,620 1920,604 "
             "M0,790 C400,810 900,770 1400,800 C1700,816 1850,790 1920,800 M0,960 C300,940 800,980 1200,950 C1500,936 1800,968 1920,956")
    s += stroke_path(grain, 4, BROWN_D, ' stroke-opacity="0.25"')
    # a coffee ring left by the mug
    s += circle(470, 900, 62, "none", 8, "#6B3E23", ' stroke-opacity="0.22"')
    # a mug of coffee, bottom left
    s += ellipse(160, 860, 120, 120, INK, 0, extra=' opacity="0.15"')
    s += path("M230,820 C300,810 310,900 236,890", "none", 22) + path("M230,820 C300,810 310,900 236,890", "none", 10, WRONG)
    s += circle(150, 850, 100, WRONG, SW) + circle(150, 850, 100, "url(#shR)", 0) + circle(150, 850, 78, "#6B3E23", 5)
    s += ellipse(132, 832, 30, 12, "#A0673C", 0, extra=' opacity="0.7"')
    # reading glasses, top left
    s += circle(90, 330, 54, "#DCEEF4", SW, extra=' fill-opacity="0.6"') + circle(220, 330, 54, "#DCEEF4", SW, extra=' fill-opacity="0.6"')
    s += stroke_path("M144,326 Q155,310 166,326", 6) + stroke_path("M36,322 L10,250 M274,322 L268,240", 6)
    # a muffin on a plate, bottom right
    s += circle(1780, 900, 130, INK, 0, extra=' opacity="0.12"') + circle(1770, 890, 128, WHITE, SW) + circle(1770, 890, 92, "#EEF1F5", 4)
    s += circle(1770, 890, 70, BROWN, SW) + circle(1750, 870, 10, "#6B3E23", 0) + circle(1790, 880, 9, "#6B3E23", 0) + circle(1766, 914, 8, "#6B3E23", 0)
    s += circle(1800, 906, 7, "#6B3E23", 0) + circle(1742, 900, 7, "#6B3E23", 0)
    # a pencil, right
    s += '<g transform="rotate(-20 1740 640)">' + rect(1620, 624, 220, 30, 6, SUN, 5) + poly([(1840, 624), (1880, 639), (1840, 654)], TAN, 5)
    s += poly([(1866, 634), (1880, 639), (1866, 644)], INK, 0) + rect(1596, 624, 30, 30, 6, PINK, 5) + "</g>\n"
    return svg(1920, 1080, s, defs)

PICTURES = {
    "page_bridge": ("ordinary", "an arch bridge over a river"), "page_library": ("ordinary", "a library with columns and books"),
    "page_trees": ("ordinary", "a row of young trees and a spade"), "page_bus": ("ordinary", "a bus at a stop"),
    "page_moon": ("false", "the Moon as a balloon on a string, red question marks"), "page_chocolate": ("false", "a chocolate bar, a tissue box and a thermometer"),
    "page_cats": ("false", "a cat in reading glasses on a letter"), "page_squid": ("false", "a bin bag floating in a pond"),
    "page_freezer": ("false", "a phone in a freezer with a cold battery"), "page_weather": ("neutral", "sun, cloud and thermometer"),
    "page_puzzles": ("neutral", "a crossword grid and a pencil"), "page_tv": ("neutral", "a TV set"),
    "page_ads": ("neutral", "small ads with a bike, an umbrella, a lamp, a key and a cat"), "page_soup": ("neutral", "a soup pot and a tomato"),
}

def index_entries():
    """Lines for content/sprites/INDEX.md (tools/art/index.py)."""
    words = "section (x %d, y %d, w %d, h %d), headline (x %d, y %d, w %d, h %d), story (x %d, y %d, w %d, h %d)" % (SECTION + HEADLINE + STORY)
    size = "%dx%d" % (PAGE_W, PAGE_H)
    out = [("bg/read_beyond.svg", "1920x1080", "opaque; oak kitchen table from above: glasses top left, mug and a coffee ring bottom left, "
            "pencil right, muffin plate bottom right; x 300..1520, y 170..1020 kept clear for the paper")]
    out.append(("read_beyond/cover.svg", size, "the paper's cover: ink masthead band with a muffin at each end, a fair picture with a sun sticker; blank " + words))
    for name in PAGES:
        kind, picture = PICTURES[name]
        out.append(("read_beyond/%s.svg" % name, size, "%s page: coloured section band, picture (x %d, y %d, w %d, h %d) of %s; blank %s"
                    % ((kind,) + PICTURE + (picture, words))))
    out += [("read_beyond/torn_edge.svg", "60x1240", "ragged paper strip for the torn fold side of a page"),
            ("read_beyond/scrap.svg", "48x48", "a paper scrap (particle)"),
            ("read_beyond/tutorial_hand.svg", "160x200", "pointing white glove with a teal cuff; fingertip at (80, 8)"),
            ("read_beyond/gesture_left.svg", "120x120", "sun-yellow round badge with a white arrow pointing left (swipe left)"),
            ("read_beyond/gesture_up.svg", "120x120", "sun-yellow round badge with a white arrow pointing up (swipe up)")]
    return out

def generate():
    for name, (accent, pic, bg) in PAGES.items():
        print(write("read_beyond/%s.svg" % name, page(accent, pic(), bg)))
    print(write("read_beyond/cover.svg", cover()))
    print(write("read_beyond/torn_edge.svg", torn_edge()))
    print(write("read_beyond/scrap.svg", scrap()))
    print(write("read_beyond/tutorial_hand.svg", tutorial_hand()))
    print(write("read_beyond/gesture_left.svg", gesture("left")))
    print(write("read_beyond/gesture_up.svg", gesture("up")))
    print(write("bg/read_beyond.svg", bg_read_beyond()))

if __name__ == "__main__":
    generate()
